/*
 * Checks BitmapFont from descriptor text to registry: parse with a page given in memory, load with
 * descriptor and page from the application files, and find by face name. Descriptors are put
 * together from the one-line pieces below, so a case can leave out or replace a single line. Two
 * things are shared by the whole process: the current application folder, which each loading test
 * sets before it loads, and the font registry, which the fixture empties around its tests.
 */
#include "platform/core/Log.hpp"
#include "platform/files/AppFiles.hpp"
#include "platform/text/BitmapFont.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform {
namespace {

const std::string FIXTURES = WAXMOOR_SOURCE_DIR "/tests/platform/fixtures";

const std::string INFO = "info face=\"Tiny\" size=-8\n";
const std::string COMMON = "common lineHeight=10 base=7 scaleW=16 scaleH=16 pages=1\n";
const std::string CHAR_A = "char id=65 x=0 y=0 width=4 height=6 xoffset=1 yoffset=2 xadvance=5 page=0\n";

// The blank page is 16 × 16, the size COMMON declares, and glyph places are checked against it. A
// refused descriptor gives null, with the reason in error if one was passed.
std::shared_ptr<BitmapFont> tiny(const std::string& descriptor, std::string* error = nullptr) {
    return BitmapFont::parse(descriptor, Raster(16, 16), error);
}

TEST(BitmapFont, ReadsTheDescriptor) {
    std::string error;
    // 1046 is U+0416, the letter Ж. Its line leaves out both offsets and the page, which a
    // descriptor may do.
    const auto font = tiny(INFO + COMMON + "page id=0 file=\"tiny.png\"\n" + CHAR_A +
                               "char id=1046 x=5 y=0 width=6 height=6 xadvance=7\n"
                               "kerning first=65 second=1046 amount=-1.5\n",
                           &error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->name(), "Tiny");
    EXPECT_EQ(font->size(), 8);  // a negative size counts as its magnitude
    EXPECT_EQ(font->lineHeight(), 10);
    EXPECT_EQ(font->base(), 7);
    EXPECT_EQ(font->pageFile(), "tiny.png");
    EXPECT_EQ(font->page().pixels().width, 16);
    const Glyph* a = font->glyph(U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 4);
    EXPECT_EQ(a->height, 6);
    EXPECT_EQ(a->xOffset, 1);
    EXPECT_EQ(a->yOffset, 2);
    EXPECT_EQ(a->xAdvance, 5);
    ASSERT_NE(font->glyph(U'Ж'), nullptr);
    EXPECT_EQ(font->glyph(U'Ж')->x, 5);
    // A character the descriptor does not list gives null, not a substitute glyph.
    EXPECT_EQ(font->glyph(U'B'), nullptr);
    EXPECT_EQ(font->kerning(U'A', U'Ж'), -1.5);
    // Kerning belongs to the ordered pair: A before Ж has an amount, while Ж before A has none and
    // gives 0.
    EXPECT_EQ(font->kerning(U'Ж', U'A'), 0);
}

struct BadDescriptor {
    const char* what;
    std::string descriptor;
    // A fragment the error text must contain, so the rest of the wording can change without
    // touching the table.
    const char* message;
};

// Each case breaks one rule and leaves the rest valid, so the message shows which check refused
// it. Some values sit close to the edge: 1114112 is 0x110000, one past the last Unicode code
// point, and a glyph at x=14 with width 4 ends at 18 on a page 16 wide.
TEST(BitmapFont, RefusesMalformedDescriptors) {
    const std::vector<BadDescriptor> cases = {
        {"no info", COMMON + CHAR_A, "info"},
        {"no common", INFO + CHAR_A, "common"},
        {"no characters", INFO + COMMON, "no characters"},
        {"no face", "info size=8\n" + COMMON + CHAR_A, "face"},
        {"zero size", "info face=\"Tiny\" size=0\n" + COMMON + CHAR_A, "size"},
        {"bad number", INFO + COMMON + "char id=65 x=zero y=0 width=4 height=6\n", "line 3"},
        {"missing field", INFO + COMMON + "char id=65 y=0 width=4 height=6\n", "\"x\""},
        {"two pages", INFO + "common lineHeight=10 base=7 pages=2\n" + CHAR_A, "one page"},
        {"second page char", INFO + COMMON + "char id=65 x=0 y=0 width=4 height=6 page=1\n", "page 0"},
        {"huge place", INFO + COMMON + "char id=65 x=1e300 y=0 width=4 height=6\n", "whole number"},
        {"fractional place", INFO + COMMON + "char id=65 x=0.5 y=0 width=4 height=6\n", "whole number"},
        {"character beyond Unicode", INFO + COMMON + "char id=1114112 x=0 y=0 width=4 height=6\n", "out of range"},
        {"kerning beyond Unicode", INFO + COMMON + CHAR_A + "kerning first=-1 second=65 amount=1\n", "out of range"},
        {"outside the page", INFO + COMMON + "char id=65 x=14 y=0 width=4 height=6\n", "outside"},
        {"negative place", INFO + COMMON + "char id=65 x=-1 y=0 width=4 height=6\n", "outside"},
        {"zero line height", INFO + "common lineHeight=0 base=7\n" + CHAR_A, "line height"},
    };
    for (const BadDescriptor& c : cases) {
        std::string error;
        // Null alone would not do: a case refused for some other reason than its own fails on the
        // message below.
        EXPECT_EQ(tiny(c.descriptor, &error), nullptr) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST(BitmapFont, LoadsDescriptorAndPageFromTheApplicationFiles) {
    AppFiles::setCurrent(WAXMOOR_SOURCE_DIR "/tests/platform");
    const auto font = BitmapFont::load("fixtures/text_font.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name(), "Test Face");
    EXPECT_EQ(font->glyphCount(), 10u);
    const FontPage page = font->page();
    EXPECT_EQ(page.pixels().width, 64);
    EXPECT_EQ(page.pixels().height, 16);
    EXPECT_EQ(page.pixels().at(2, 2), 0xFFFFFFFFu);  // the 'A' cell is painted white
    // The top byte of a pixel is its alpha, so this spot is fully transparent.
    EXPECT_EQ(page.pixels().at(30, 10) >> 24, 0u);
}

// The page decoded at loading goes to its first reader; every later reader gets the page file
// read and decoded again, pixel for pixel the same.
TEST(BitmapFont, ALoadedFontReadsItsPageAgainAfterHandingItOut) {
    AppFiles::setCurrent(WAXMOOR_SOURCE_DIR "/tests/platform");
    const auto font = BitmapFont::load("fixtures/text_font.fnt");
    ASSERT_TRUE(font);
    // The pixels are copied out while the temporary page still exists; they serve as the reference
    // for the second read.
    const std::vector<std::uint32_t> first = font->page().pixels().pixels;
    ASSERT_EQ(first.size(), 64u * 16u);
    // The capture starts after the first page was handed out, so the empty log below shows that
    // reading the page again is silent when it succeeds.
    LogCapture log;
    const FontPage again = font->page();
    EXPECT_FALSE(again.empty());
    EXPECT_EQ(again.pixels().pixels, first);
    EXPECT_EQ(log.text(), "");

    // With the file gone, the page cannot come back: the text shows nothing rather than failing.
    AppFiles::setCurrent(FIXTURES);
    // The page's path is looked up in the folder current at this moment. From FIXTURES it leads to
    // fixtures/fixtures/text_font.png, which is how the file comes to be gone.
    const FontPage lost = font->page();
    // The replacement keeps the size of 64 × 16, so glyph rectangles still lie on the page, but
    // each of its pixels is transparent.
    EXPECT_FALSE(lost.empty());
    EXPECT_EQ(lost.pixels().width, 64);
    EXPECT_EQ(lost.pixels().height, 16);
    EXPECT_TRUE(std::all_of(lost.pixels().pixels.begin(), lost.pixels().pixels.end(),
                            [](std::uint32_t pixel) { return pixel >> 24 == 0; }));
    EXPECT_TRUE(log.contains("Bitmap font \"Test Face\" cannot read its page \"fixtures/text_font.png\" again"))
        << log.text();
}

// A page given whole has no file to come back from and stays with its font.
TEST(BitmapFont, APageGivenWholeStays) {
    Raster page(16, 16);
    // One painted pixel tells this page from a blank one of the same size.
    page.set(3, 4, 0xFF00FF00);
    const auto font = BitmapFont::parse(INFO + COMMON + CHAR_A, page, nullptr);
    ASSERT_TRUE(font);
    // The second round is the one that matters: a loaded font has given its page away by then,
    // while this one must still hold it.
    for (int read = 0; read < 2; ++read) {
        const FontPage held = font->page();
        EXPECT_EQ(held.pixels().pixels, page.pixels) << read;
    }
}

TEST(BitmapFont, LoadFailuresAreLoggedAndGiveNoFont) {
    AppFiles::setCurrent(FIXTURES);
    for (const char* path : {"missing.fnt", "text_missing_page.fnt", "graphics_rgb.png", "vector_halves.svg"}) {
        // The capture is new for each path, so a line logged for one path cannot satisfy the check
        // of the next.
        LogCapture log;
        EXPECT_EQ(BitmapFont::load(path), nullptr) << path;
        EXPECT_TRUE(log.contains(std::string("Bitmap font \"") + path + "\" cannot be loaded")) << log.text();
    }
}

// Registered fonts outlive a test, so the registry is emptied on both sides of each one. The
// fallback tests need this: one depends on which font came first, the other on there being none.
class FontRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { BitmapFont::clearRegistry(); }
    void TearDown() override { BitmapFont::clearRegistry(); }
};

TEST_F(FontRegistryTest, FindsRegisteredFontsByFaceName) {
    const auto first = tiny(INFO + COMMON + CHAR_A);
    const auto second = tiny("info face=\"Other\" size=8\n" + COMMON + CHAR_A);
    BitmapFont::registerFont(first);
    BitmapFont::registerFont(second);
    // The pointers are compared, so find must return the very font that was registered and not an
    // equal one.
    EXPECT_EQ(BitmapFont::find("Other"), second);
    EXPECT_EQ(BitmapFont::find("Tiny"), first);
    EXPECT_TRUE(BitmapFont::isRegistered("Other"));
    // Registering a face again replaces it.
    const auto replacement = tiny("info face=\"Other\" size=9\n" + COMMON + CHAR_A);
    BitmapFont::registerFont(replacement);
    EXPECT_EQ(BitmapFont::find("Other"), replacement);
}

TEST_F(FontRegistryTest, UnknownNamesFallBackToTheFirstFontAndAreLoggedOnce) {
    const auto first = tiny(INFO + COMMON + CHAR_A);
    BitmapFont::registerFont(first);
    BitmapFont::registerFont(tiny("info face=\"Other\" size=8\n" + COMMON + CHAR_A));
    LogCapture log;
    // Tiny was registered before Other, so it is the fallback for any unknown name, and asking
    // again gives the same answer.
    EXPECT_EQ(BitmapFont::find("Verdana"), first);
    EXPECT_EQ(BitmapFont::find("Verdana"), first);
    EXPECT_EQ(BitmapFont::find("Arial"), first);
    const std::string text = log.text();
    // Counts how often the part occurs, moving on one character after each hit. Verdana was asked
    // for twice and must appear once.
    auto count = [&text](const std::string& part) {
        int n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("\"Verdana\""), 1);
    EXPECT_EQ(count("\"Arial\""), 1);
}

TEST_F(FontRegistryTest, WithNothingRegisteredTheBuiltInFontShowsText) {
    const auto font = BitmapFont::find("GoodDog");
    ASSERT_TRUE(font);
    EXPECT_EQ(font, BitmapFont::builtIn());
    for (const char32_t c : std::u32string(U"AZaz09.,!?")) {
        const Glyph* glyph = font->glyph(c);
        ASSERT_NE(glyph, nullptr) << char(c);
        EXPECT_GT(glyph->xAdvance, 0);
        // Every letter sets at least one pixel of its cell.
        bool painted = false;
        const FontPage page = font->page();
        // Walks the glyph's cell and looks for a pixel with any alpha. Space is left out of the
        // characters above because its cell may well be blank.
        for (int y = glyph->y; y < glyph->y + glyph->height; ++y)
            for (int x = glyph->x; x < glyph->x + glyph->width; ++x)
                painted = painted || (page.pixels().at(x, y) >> 24) != 0;
        EXPECT_TRUE(painted) << char(c);
    }
    // Small and capital letters share a cell, so the built-in font shows both alike.
    EXPECT_EQ(font->glyph(U'a')->x, font->glyph(U'A')->x);
    ASSERT_NE(font->glyph(U' '), nullptr);
}

}  // namespace
}  // namespace platform
