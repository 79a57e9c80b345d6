/*
 * Lays out short texts with layoutText and compares each glyph's id and top-left corner with
 * numbers worked out by hand, then tests decodeUtf8 by itself. Two tables drive parameterised
 * tests: one for alignment, line breaks, kerning and wrapping, the other for shrinking a text to
 * its box. All layouts share one font, loaded from the fixtures at first use and kept for the rest
 * of the run. The expected numbers rest on its metrics, so a change to that fixture means working
 * them out again.
 */
#include "platform/files/AppFiles.hpp"
#include "platform/text/TextLayout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>

namespace platform {
namespace {

// The fixture font: size 10, line height 12; A, B and V are 6 × 8 glyphs advancing 7 with
// y offset 1, W advances 10, i advances 3, space advances 4; Ж advances 9, і and ї 3; "AV" kerns -2.
const BitmapFont& testFont() {
    // A static filled by a lambda that runs once, so the application folder is set and the font
    // loaded on the first call. The pointer is kept, which keeps the returned reference valid.
    static const std::shared_ptr<BitmapFont> font = [] {
        AppFiles::setCurrent(WAXMOOR_SOURCE_DIR "/tests/platform/fixtures");
        return BitmapFont::load("text_font.fnt");
    }();
    return *font;
}

// A glyph's expected character and the corner of its rectangle. The glyph's own offset is
// included, so an A on the first line at size 10 has y 1, not 0.
struct Placement {
    char32_t id;
    double x, y;
};

struct LayoutCase {
    const char* name;
    std::string text;
    double boxWidth, boxHeight;
    TextFormat format;
    std::vector<Placement> expected;
};

// The default size of 10 is the font's own, so metrics apply unscaled unless a case asks for
// another size. Tests of automatic scaling switch it on in the returned value.
TextFormat format(HAlign h, VAlign v, bool wordWrap = true, double size = 10) {
    return TextFormat{"Test Face", size, h, v, wordWrap, false};
}

// GoogleTest finds this by the argument's type and prints the name; without it, a failure would
// show the case as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class TextLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayoutTest, PlacesGlyphs) {
    const LayoutCase& c = GetParam();
    const TextLayoutResult result = layoutText(testFont(), c.text, c.boxWidth, c.boxHeight, c.format);
    // An assertion, because the loop below indexes the glyphs by the expected count.
    ASSERT_EQ(result.glyphs.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_EQ(result.glyphs[i].glyph->id, c.expected[i].id) << "glyph " << i;
        EXPECT_DOUBLE_EQ(result.glyphs[i].dest.x, c.expected[i].x) << "glyph " << i;
        EXPECT_DOUBLE_EQ(result.glyphs[i].dest.y, c.expected[i].y) << "glyph " << i;
    }
}

const auto L = HAlign::Left;
const auto T = VAlign::Top;

// Expected places follow from the metrics. Centred, AB starts at (100 - 14) / 2 = 43, and its line
// at (50 - 12) / 2 = 19, plus the offset of 1 makes 20. In WrapAtSpace the text needs 14 + 4 + 14
// = 32 in a box of 20, so the second word starts a line at y 12 + 1 = 13. Without wrapping it
// stays at x 18. LongWordCut fits two letters of 7 in 15 and cuts there. Trailing spaces do not
// count towards the width being centred.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutTest,
    ::testing::Values(
        LayoutCase{"LeftTop", "AB", 100, 50, format(L, T), {{U'A', 0, 1}, {U'B', 7, 1}}},
        // Line 14 wide, 12 high in a 100 × 50 box.
        LayoutCase{"CenterCenter", "AB", 100, 50, format(HAlign::Center, VAlign::Center), {{U'A', 43, 20}, {U'B', 50, 20}}},
        LayoutCase{"RightBottom", "AB", 100, 50, format(HAlign::Right, VAlign::Bottom), {{U'A', 86, 39}, {U'B', 93, 39}}},
        LayoutCase{"Kerning", "AV", 100, 50, format(L, T), {{U'A', 0, 1}, {U'V', 5, 1}}},
        LayoutCase{"UnknownGlyphSkipped", "A?B", 100, 50, format(L, T), {{U'A', 0, 1}, {U'B', 7, 1}}},
        LayoutCase{"NewLine", "A\nB", 100, 50, format(L, T), {{U'A', 0, 1}, {U'B', 0, 13}}},
        LayoutCase{"CrLf", "A\r\nB", 100, 50, format(L, T), {{U'A', 0, 1}, {U'B', 0, 13}}},
        LayoutCase{"LoneCr", "A\rB", 100, 50, format(L, T), {{U'A', 0, 1}, {U'B', 0, 13}}},
        LayoutCase{"EmptyLineKept", "A\n\nB", 100, 50, format(L, T), {{U'A', 0, 1}, {U'B', 0, 25}}},
        LayoutCase{"LinesAlignedEach", "AB\nA", 100, 50, format(HAlign::Right, T), {{U'A', 86, 1}, {U'B', 93, 1}, {U'A', 93, 13}}},
        LayoutCase{"WrapAtSpace", "AB AB", 20, 50, format(L, T), {{U'A', 0, 1}, {U'B', 7, 1}, {U'A', 0, 13}, {U'B', 7, 13}}},
        LayoutCase{"WrapKeepsWordsTogether", "A AB", 20, 50, format(L, T), {{U'A', 0, 1}, {U'A', 0, 13}, {U'B', 7, 13}}},
        LayoutCase{"SpacesInsideALineKept", "A  B", 100, 50, format(L, T), {{U'A', 0, 1}, {U'B', 15, 1}}},
        LayoutCase{"LongWordCut", "AAAA", 15, 50, format(L, T), {{U'A', 0, 1}, {U'A', 7, 1}, {U'A', 0, 13}, {U'A', 7, 13}}},
        LayoutCase{"NoWrapOverflows", "AB AB", 20, 50, format(L, T, false), {{U'A', 0, 1}, {U'B', 7, 1}, {U'A', 18, 1}, {U'B', 25, 1}}},
        LayoutCase{"TrailingSpacesDoNotShiftCentring", "AB  ", 100, 50, format(HAlign::Center, T), {{U'A', 43, 1}, {U'B', 50, 1}}},
        LayoutCase{"Cyrillic", "Жії", 100, 50, format(L, T), {{U'Ж', 0, 1}, {U'і', 9, 1}, {U'ї', 12, 1}}},
        LayoutCase{"MalformedBytesSkipped", "A\xFF\xC0\xAF" "B\xD0", 100, 50, format(L, T), {{U'A', 0, 1}, {U'B', 7, 1}}},
        LayoutCase{"DoubledSize", "AB", 100, 50, format(L, T, true, 20), {{U'A', 0, 2}, {U'B', 14, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, ScalesGlyphRectanglesWithTheSize) {
    // Size 15 with a font of size 10 scales by 1.5, so the 6 × 8 glyph becomes 9 × 12.
    const TextLayoutResult result = layoutText(testFont(), "A", 100, 50, format(L, T, true, 15));
    ASSERT_EQ(result.glyphs.size(), 1u);
    EXPECT_DOUBLE_EQ(result.glyphs[0].dest.width, 9);
    EXPECT_DOUBLE_EQ(result.glyphs[0].dest.height, 12);
    EXPECT_DOUBLE_EQ(result.fontSize, 15);
}

TEST(TextLayout, BoundsCoverTheLines) {
    const TextLayoutResult result = layoutText(testFont(), "AB\nABAB", 100, 50, format(HAlign::Center, VAlign::Bottom));
    // The wider line sets the bounds: (100 - 28) / 2 = 36. Two lines of 12 at the bottom of a box
    // 50 high start at 26.
    EXPECT_DOUBLE_EQ(result.bounds.x, 36);  // the 28-wide line
    EXPECT_DOUBLE_EQ(result.bounds.y, 26);
    EXPECT_DOUBLE_EQ(result.bounds.width, 28);
    EXPECT_DOUBLE_EQ(result.bounds.height, 24);
    const TextLayoutResult empty = layoutText(testFont(), "", 100, 50, format(L, T));
    EXPECT_TRUE(empty.glyphs.empty());
    // An empty text has no line at all, not one empty line of height 12.
    EXPECT_DOUBLE_EQ(empty.bounds.height, 0);
}

// The text block and every glyph lie in the box, give or take a millionth of a pixel.
void expectInsideBox(const TextLayoutResult& result, double width, double height) {
    // Fitted sizes such as 20 / 3 have no exact binary form, so a sum may pass the edge by a
    // rounding error.
    constexpr double slack = 1e-6;
    EXPECT_LE(result.bounds.x + result.bounds.width, width + slack);
    EXPECT_LE(result.bounds.y + result.bounds.height, height + slack);
    for (const PlacedGlyph& g : result.glyphs) {
        EXPECT_GE(g.dest.x, -slack);
        EXPECT_GE(g.dest.y, -slack);
        EXPECT_LE(g.dest.right(), width + slack);
        EXPECT_LE(g.dest.bottom(), height + slack);
    }
}

struct AutoScaleCase {
    const char* name;
    std::string text;
    double boxWidth, boxHeight;
    double expectedSize;
    // How many glyphs must remain, which shows that the text was shrunk and nothing was dropped
    // from it.
    std::size_t glyphs;
};

void PrintTo(const AutoScaleCase& c, std::ostream* out) { *out << c.name; }

class TextAutoScaleTest : public ::testing::TestWithParam<AutoScaleCase> {};

TEST_P(TextAutoScaleTest, ShrinksUntilTheTextFits) {
    const AutoScaleCase& c = GetParam();
    TextFormat f = format(L, T);
    f.autoScale = true;
    const TextLayoutResult result = layoutText(testFont(), c.text, c.boxWidth, c.boxHeight, f);
    EXPECT_NEAR(result.fontSize, c.expectedSize, 1e-6);
    EXPECT_EQ(result.glyphs.size(), c.glyphs);
    expectInsideBox(result, c.boxWidth, c.boxHeight);
}

// FitsAlready keeps size 10: scaling shrinks and does not enlarge. In TooHigh two words side by
// side would be 32 wide, and still over 21 at two thirds size, so the box of 14 keeps three lines
// and height decides: 24 / 36 of 10. ExplicitLines has 36 of height for a box of 12, which gives a
// third of 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextAutoScaleTest,
    ::testing::Values(
        AutoScaleCase{"FitsAlready", "AB", 100, 50, 10, 2},
        // One word 42 wide in a 21 wide box: half size, never cut.
        AutoScaleCase{"TooWide", "ABABAB", 21, 50, 5, 6},
        // Three lines of 14 need 36 of height; at 2/3 size they need 24.
        AutoScaleCase{"TooHigh", "AB AB AB", 14, 24, 20.0 / 3, 6},
        // Three explicit lines in a box 12 high: lines of 4.
        AutoScaleCase{"ExplicitLines", "A\nB\nA", 100, 12, 10.0 / 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, AutoScaleStopsAtTheSmallestSize) {
    TextFormat f = format(L, T);
    f.autoScale = true;
    // Nothing fits a box of 0 × 0, so shrinking has to end at the lower bound, and the text is
    // laid out at that size.
    const TextLayoutResult result = layoutText(testFont(), "ABAB", 0, 0, f);
    EXPECT_DOUBLE_EQ(result.fontSize, MIN_AUTO_SCALE_SIZE);
    EXPECT_EQ(result.glyphs.size(), 4u);  // shown even though it cannot fit
}

TEST(TextLayout, ASizeThatIsNotPositiveTakesTheFontsOwn) {
    // NaN compares false with everything, so a plain test for size <= 0 would let it through; it
    // must take the font's size as well.
    for (const double size : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
        const TextLayoutResult result = layoutText(testFont(), "A", 100, 50, format(L, T, true, size));
        EXPECT_DOUBLE_EQ(result.fontSize, 10);
        ASSERT_EQ(result.glyphs.size(), 1u);
        EXPECT_DOUBLE_EQ(result.glyphs[0].dest.width, 6);
    }
}

struct Utf8Case {
    std::string bytes;
    std::u32string code;
};

// A broken sequence disappears without a replacement character, and decoding goes on at the next
// usable byte: in the last case the lead byte is dropped, but the c after it is kept. Some
// literals are split in two because a hex escape takes in each hex digit that follows, and b and c
// are such digits, while x, y and z are not.
TEST(Utf8, DecodesAndSkipsMalformedSequences) {
    const std::vector<Utf8Case> cases = {
        {"Aж€😀", U"Aж€😀"},
        {"\xC0\x80x", U"x"},              // overlong NUL
        {"\xED\xA0\x80y", U"y"},          // a surrogate
        {"\xF4\x90\x80\x80z", U"z"},      // beyond U+10FFFF
        {"a\xE2\x82", U"a"},              // cut short at the end
        {"\x80\xBF" "b", U"b"},           // stray continuation bytes
        {"\xD0" "c\xD0\xB6", U"cж"},      // lead byte without its continuation
    };
    for (const Utf8Case& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.code);
}

}  // namespace
}  // namespace platform
