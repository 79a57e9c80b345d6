// The bitmap font "GoodDog": a BMFont text descriptor with one PNG page that
// covers every character the locale files show, with clean glyph regions.

#include "locale_files.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cairo.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace assets_test {
namespace {

const std::string FONT_DIR = std::string(WAXMOOR_ASSETS_DIR) + "/fonts/";

using Fields = std::map<std::string, std::string>;

// A descriptor line cut into its first word and its key and value pairs. Quotes are stripped from
// values, and a key given twice keeps the last value.
struct DescriptorLine {
    std::string tag;
    Fields fields;
};

// `tag key=value key="quoted value" …`; nullopt for a line it cannot split.
std::optional<DescriptorLine> splitLine(const std::string& line) {
    // A blank line leaves the tag empty and still counts as split; readDescriptor then files it
    // under the unread lines, because no branch knows an empty tag.
    std::istringstream in(line);
    DescriptorLine result;
    in >> result.tag;
    std::string rest;
    std::getline(in, rest);
    std::size_t i = 0;
    while (true) {
        while (i < rest.size() && rest[i] == ' ') ++i;
        if (i >= rest.size()) return result;
        std::size_t equals = rest.find('=', i);
        // Text is left over but no equals sign follows, so the line is refused as a whole.
        if (equals == std::string::npos) return std::nullopt;
        std::string key = rest.substr(i, equals - i);
        std::size_t end;
        if (equals + 1 < rest.size() && rest[equals + 1] == '"') {
            // The search starts after the opening quote, so spaces inside the value survive. In `
            // face="GoodDog"` the equals sign is at 5 and the closing quote at 14, which gives 14
            // - 5 - 2 = 7 characters from position 7.
            end = rest.find('"', equals + 2);
            if (end == std::string::npos) return std::nullopt;
            result.fields[key] = rest.substr(equals + 2, end - equals - 2);
            // Steps past the closing quote, or the next round would take it as the start of a key.
            ++end;
        } else {
            // The last value on a line has no space after it; find then returns npos, the largest
            // size, and min cuts it back to the line's length.
            end = std::min(rest.find(' ', equals), rest.size());
            result.fields[key] = rest.substr(equals + 1, end - equals - 1);
        }
        i = end;
    }
}

// Accepts a field only if all of its text is one decimal number: "-3" gives -3, while "12px", an
// empty value, a number too large for long or a missing key gives nullopt.
std::optional<long> number(const Fields& fields, const std::string& key) {
    auto found = fields.find(key);
    if (found == fields.end()) return std::nullopt;
    long value = 0;
    auto [end, error] = std::from_chars(found->second.data(), found->second.data() + found->second.size(), value);
    if (error != std::errc() || end != found->second.data() + found->second.size()) return std::nullopt;
    return value;
}

// readDescriptor fills this by position from its list of keys, so the order of the members must
// match the order of those keys after "id".
struct Glyph {
    long x, y, width, height, xoffset, yoffset, xadvance;
};

// Everything read from the font file. Problems are gathered in unreadLines instead of stopping the
// read, so that a test can report them all together.
struct Descriptor {
    std::vector<std::string> unreadLines;
    Fields info, common, page;
    std::optional<long> declaredChars, declaredKernings;
    std::map<char32_t, Glyph> glyphs;
    // Gets an entry for each accepted char line, repeats included, while the map above keeps one
    // glyph per character. Comparing the two sizes reveals duplicates.
    std::vector<char32_t> glyphOrder;
    std::vector<std::tuple<char32_t, char32_t, long>> kernings;
};

Descriptor readDescriptor() {
    Descriptor d;
    std::ifstream in(FONT_DIR + "GoodDog.fnt");
    for (std::string line; std::getline(in, line);) {
        auto split = splitLine(line);
        if (!split) {
            d.unreadLines.push_back(line);
            continue;
        }
        const Fields& f = split->fields;
        if (split->tag == "info") d.info = f;
        else if (split->tag == "common") d.common = f;
        else if (split->tag == "page") d.page = f;
        else if (split->tag == "chars") d.declaredChars = number(f, "count");
        else if (split->tag == "kernings") d.declaredKernings = number(f, "count");
        else if (split->tag == "char") {
            std::vector<std::optional<long>> v;
            for (const char* key : {"id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance"}) v.push_back(number(f, key));
            // Runs before any value is dereferenced below. The page is compared as text, and at()
            // throws if a char line has no page field at all.
            if (std::any_of(v.begin(), v.end(), [](const auto& n) { return !n; }) || f.at("page") != "0") {
                d.unreadLines.push_back(line);
                continue;
            }
            char32_t id = char32_t(*v[0]);
            d.glyphOrder.push_back(id);
            d.glyphs[id] = {*v[1], *v[2], *v[3], *v[4], *v[5], *v[6], *v[7]};
        } else if (split->tag == "kerning") {
            auto first = number(f, "first"), second = number(f, "second"), amount = number(f, "amount");
            if (!first || !second || !amount) d.unreadLines.push_back(line);
            else d.kernings.emplace_back(char32_t(*first), char32_t(*second), *amount);
        } else {
            // Unknown tags are kept as unread, so a new kind of line makes the first descriptor
            // test fail until a branch handles it.
            d.unreadLines.push_back(line);
        }
    }
    return d;
}

// The file is read on the first call and the same result is shared by the tests that follow, which
// can only read it.
const Descriptor& descriptor() {
    static const Descriptor d = readDescriptor();
    return d;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The image's name comes from the descriptor's page line. The surface returned may be in an error
// state, so callers check its status.
Surface loadPage() {
    std::string file = FONT_DIR + descriptor().page.at("file");
    return Surface(cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
}

struct PagePixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb; // premultiplied, as cairo holds them

    // Rows are packed without gaps: on a page 512 wide, pixel (3, 2) is at 2 * 512 + 3 = 1027.
    // Nothing checks the range, so callers must keep x and y on the page.
    std::uint8_t alpha(long x, long y) const { return std::uint8_t(argb[std::size_t(y * width + x)] >> 24); }
};

const PagePixels& page() {
    static const PagePixels pixels = [] {
        PagePixels p;
        Surface surface = loadPage();
        // A page that fails to load stays 0 by 0, which is why the page tests assert a positive
        // width before touching pixels.
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return p;
        p.width = cairo_image_surface_get_width(surface.get());
        p.height = cairo_image_surface_get_height(surface.get());
        int stride = cairo_image_surface_get_stride(surface.get());
        const unsigned char* data = cairo_image_surface_get_data(surface.get());
        // Cairo's rows may be padded beyond width * 4 bytes, so each row is found by the stride
        // and only its real pixels are copied.
        for (int y = 0; y < p.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
            p.argb.insert(p.argb.end(), row, row + p.width);
        }
        return p;
    }();
    return pixels;
}

// The space and the no-break space, U+00A0, which are allowed to have no ink.
bool isBlank(char32_t c) {
    return c == U' ' || c == 0xA0;
}

TEST(GoodDogDescriptor, ReadsAsOneBmFontPageNamedGoodDog) {
    const Descriptor& d = descriptor();
    EXPECT_THAT(d.unreadLines, ::testing::IsEmpty());
    EXPECT_EQ(d.info.at("face"), "GoodDog");
    // number gives an optional, so a missing field simply compares unequal to 1 and fails the
    // check without throwing.
    EXPECT_EQ(number(d.common, "pages"), 1);
    EXPECT_EQ(number(d.page, "id"), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(FONT_DIR + d.page.at("file")));
    EXPECT_EQ(d.declaredChars, long(d.glyphOrder.size()));
    // Two lines for the same character would give two entries in glyphOrder but one in glyphs.
    EXPECT_EQ(d.glyphs.size(), d.glyphOrder.size()) << "a character is described twice";
    EXPECT_EQ(d.declaredKernings, long(d.kernings.size()));
    EXPECT_GT(number(d.common, "lineHeight").value_or(0), 0);
    EXPECT_GT(number(d.common, "base").value_or(0), 0);
}

// Size 100 on a 1080-pixel-wide screen is 100 × 1080 / 768 ≈ 141 pixels:
// glyphs drawn at least that large are never magnified there.
TEST(GoodDogDescriptor, IsDrawnLargeEnoughForTheBiggestTextOnAPhone) {
    EXPECT_GE(number(descriptor().info, "size").value_or(0), 141);
}

TEST(GoodDogDescriptor, CoversTheAlphabetsAndEveryCharacterOfEveryLocaleFile) {
    std::set<char32_t> needed;
    for (char32_t c = 0x20; c <= 0x7E; ++c) needed.insert(c);
    // These 64 code points are the letters from А to я. Ё and ё lie outside that range, so the
    // list below brings them in.
    for (char32_t c = 0x0410; c <= 0x044F; ++c) needed.insert(c);
    // The literal is an array that ends with a zero character, and the test on c drops it.
    for (char32_t c : U"ЁёҐґЄєІіЇї«»—–…№") if (c) needed.insert(c);
    for (const std::string& code : LOCALE_CODES) {
        for (const auto& [key, value] : loadLocaleFile(code).strings) {
            auto codePoints = decodeUtf8(value);
            ASSERT_TRUE(codePoints) << code << ": " << key;
            // A newline breaks the text and needs no glyph of its own.
            for (char32_t c : *codePoints) if (c != U'\n') needed.insert(c);
        }
    }
    for (char32_t c : needed) EXPECT_TRUE(descriptor().glyphs.contains(c)) << "no glyph for U+" << std::hex << unsigned(c);
}

TEST(GoodDogDescriptor, KerningNamesOnlyCharactersOfTheFontOncePerPair) {
    // Pairs are ordered, so A before V and V before A are different and may both be listed.
    std::set<std::pair<char32_t, char32_t>> pairs;
    for (const auto& [first, second, amount] : descriptor().kernings) {
        EXPECT_TRUE(descriptor().glyphs.contains(first));
        EXPECT_TRUE(descriptor().glyphs.contains(second));
        EXPECT_NE(amount, 0);
        EXPECT_TRUE(pairs.insert({first, second}).second);
    }
}

// Pairs that every text face tightens: the kerning of the source font came through.
TEST(GoodDogDescriptor, TightensTheClassicKerningPairs) {
    std::map<std::pair<char32_t, char32_t>, long> amounts;
    for (const auto& [first, second, amount] : descriptor().kernings) amounts[{first, second}] = amount;
    for (auto pair : {std::pair{U'A', U'V'}, {U'T', U'o'}, {U'V', U'A'}, {U'Г', U'о'}}) {
        // Looking up a pair that is not in the map creates it with an amount of 0, so a missing
        // pair fails just like one that does not tighten.
        EXPECT_LT(amounts[pair], 0) << "no kerning between U+" << std::hex << unsigned(pair.first) << " and U+" << unsigned(pair.second);
    }
}

TEST(GoodDogPage, IsTheDeclaredSizeAndHoldsOnlyWhite) {
    const PagePixels& p = page();
    ASSERT_GT(p.width, 0) << "the page PNG does not load";
    EXPECT_EQ(p.width, number(descriptor().common, "scaleW"));
    EXPECT_EQ(p.height, number(descriptor().common, "scaleH"));
    // Premultiplied white has all four channels equal; anything else would tint the text.
    std::size_t coloured = std::count_if(p.argb.begin(), p.argb.end(), [](std::uint32_t px) {
        // Half-transparent white is stored as 0x80808080 and passes; opaque red, 0xFFFF0000, fails
        // because green and blue differ from alpha.
        std::uint32_t a = px >> 24;
        return (px >> 16 & 0xFF) != a || (px >> 8 & 0xFF) != a || (px & 0xFF) != a;
    });
    EXPECT_EQ(coloured, 0u);
}

TEST(GoodDogPage, EveryGlyphHasInkInsideItsRegionOnThePage) {
    const PagePixels& p = page();
    ASSERT_GT(p.width, 0);
    for (const auto& [id, g] : descriptor().glyphs) {
        // Checked before blanks are skipped, since a space must still move the pen forward.
        EXPECT_GT(g.xadvance, 0) << "U+" << std::hex << unsigned(id);
        if (isBlank(id)) continue;
        // Has to stop the test, because the pixel loop below reads without a range check. Touching
        // the edge is allowed: x = 500 with width 12 ends exactly at 512.
        ASSERT_TRUE(g.x >= 0 && g.y >= 0 && g.width > 0 && g.height > 0 && g.x + g.width <= p.width && g.y + g.height <= p.height)
            << "region of U+" << std::hex << unsigned(id) << " leaves the page";
        bool ink = false;
        for (long y = g.y; y < g.y + g.height && !ink; ++y)
            for (long x = g.x; x < g.x + g.width && !ink; ++x) ink = p.alpha(x, y) > 0;
        EXPECT_TRUE(ink) << "U+" << std::hex << unsigned(id) << " has no ink";
    }
}

// A transparent frame around every region and no overlap between regions:
// filtering at a region's edge then never picks up a neighbour's ink.
TEST(GoodDogPage, RegionsAreFramedByTransparentPixelsAndNeverOverlap) {
    const PagePixels& p = page();
    ASSERT_GT(p.width, 0);
    std::vector<std::pair<char32_t, Glyph>> regions;
    for (const auto& [id, g] : descriptor().glyphs) {
        // A region without area has no frame to check and cannot cover another; with a height of 0
        // the bottom row would also be computed as the one above the region.
        if (g.width == 0 || g.height == 0) continue;
        regions.emplace_back(id, g);
        // The region was added to the list first, so it still takes part in the overlap check
        // though its pixels are not read.
        if (g.x + g.width > p.width || g.y + g.height > p.height) continue; // reported by the ink test
        // The frame lies inside the region itself, so together with the ink test a visible glyph
        // needs a region of at least 3 by 3 pixels.
        for (long x = g.x; x < g.x + g.width; ++x) {
            EXPECT_EQ(p.alpha(x, g.y), 0) << "U+" << std::hex << unsigned(id);
            EXPECT_EQ(p.alpha(x, g.y + g.height - 1), 0) << "U+" << std::hex << unsigned(id);
        }
        for (long y = g.y; y < g.y + g.height; ++y) {
            EXPECT_EQ(p.alpha(g.x, y), 0) << "U+" << std::hex << unsigned(id);
            EXPECT_EQ(p.alpha(g.x + g.width - 1, y), 0) << "U+" << std::hex << unsigned(id);
        }
    }
    for (std::size_t i = 0; i < regions.size(); ++i) {
        // Starting after i compares each pair once and never a region with itself.
        for (std::size_t k = i + 1; k < regions.size(); ++k) {
            const Glyph& a = regions[i].second;
            const Glyph& b = regions[k].second;
            // Regions that only touch do not overlap: one covering x from 0 to 9 and one starting
            // at 10 fail the test 10 < 10. Their two frames then leave two clear pixels between
            // the inks.
            bool overlap = a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
            EXPECT_FALSE(overlap) << "U+" << std::hex << unsigned(regions[i].first) << " and U+" << unsigned(regions[k].first);
        }
    }
}

} // namespace
} // namespace assets_test
