/*
 * Turns a set of characters into one packed alpha page and its BMFont descriptor. buildFont
 * renders the glyphs, derives their padded rectangles, has packOnPage place them, then copies the
 * coverage, fills the character entries and adds the kerning. The glyphs, sizes and packed
 * positions run in parallel by index, so none of them may be sorted or filtered on its own.
 * Failures leave as exceptions, so the caller gets a whole font or none.
 */
#include "FontBuilder.hpp"

#include "CharacterSet.hpp"
#include "GposKerning.hpp"
#include "ShelfPacker.hpp"
#include "Utf8.hpp"

#include <cmath>
#include <optional>
#include <stdexcept>

namespace fontgen {

namespace {

std::vector<RenderedGlyph> renderAll(const FontRasterizer& rasterizer, const std::set<char32_t>& characters) {
    std::vector<RenderedGlyph> glyphs;
    for (char32_t c : characters) {
        RenderedGlyph glyph = rasterizer.render(c);
        // Without this check a printable character with an empty glyph would turn into an
        // unnoticed gap in the game's text.
        if (!isBlank(c) && !glyph.hasInk()) {
            throw std::runtime_error("the glyph of \"" + encodeUtf8(c) + "\" has no ink");
        }
        glyphs.push_back(std::move(glyph));
    }
    return glyphs;
}

// Blank glyphs take no room on the page; the others get a transparent border.
Size rectangleOf(const RenderedGlyph& glyph, int padding) {
    if (!glyph.hasInk()) return {0, 0};
    // Ink of 10 × 12 with a padding of 2 asks for 14 × 16.
    return {glyph.width + 2 * padding, glyph.rows + 2 * padding};
}

// The position is the corner of the padded rectangle, so the ink starts one padding further in. At
// (10, 20) with padding 2 on a page 256 wide, the first pixel lands at index 22 × 256 + 12 = 5644.
// Nothing is checked against the page bounds here, so the position must come from a packing of the
// same sizes.
void copyOntoPage(const RenderedGlyph& glyph, Position at, int padding, AlphaPage& page) {
    for (int y = 0; y < glyph.rows; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            std::size_t target = std::size_t(at.y + padding + y) * std::size_t(page.width) + std::size_t(at.x + padding + x);
            page.alpha[target] = glyph.coverage[std::size_t(y) * std::size_t(glyph.width) + std::size_t(x)];
        }
    }
}

// Asks for each ordered pair, since left-right and right-left kern differently; 200 glyphs mean
// 40,000 queries. Glyph indices are used for the lookup, so an alternate glyph gets its own
// kerning, while the pair is stored by code point.
std::vector<BmKerning> kerningPairs(const FontRasterizer& rasterizer, const std::vector<RenderedGlyph>& glyphs) {
    std::vector<std::uint8_t> gpos = rasterizer.table("GPOS");
    if (gpos.empty()) return {};
    GposKerning kerning(std::move(gpos));
    std::vector<BmKerning> pairs;
    for (const RenderedGlyph& left : glyphs) {
        for (const RenderedGlyph& right : glyphs) {
            // Font units become whole pixels here. At 0.176 px per unit, -20 units give -3.52 and
            // are stored as -4, while 2 units give 0.35, round to 0 and are left out.
            int amount = int(std::lround(kerning.adjustment(left.glyphIndex, right.glyphIndex) * rasterizer.pixelsPerFontUnit()));
            if (amount != 0) pairs.push_back({left.codePoint, right.codePoint, amount});
        }
    }
    return pairs;
}

} // namespace

BuiltFont buildFont(const FontRasterizer& rasterizer, const std::set<char32_t>& characters, const FontLayout& layout) {
    std::vector<RenderedGlyph> glyphs = renderAll(rasterizer, characters);
    std::vector<Size> sizes;
    for (const RenderedGlyph& glyph : glyphs) sizes.push_back(rectangleOf(glyph, layout.padding));
    std::optional<Packing> packing = packOnPage(sizes, layout.spacing, layout.maxPageSide);
    if (!packing) throw std::runtime_error("the glyphs do not fit on one page of " + std::to_string(layout.maxPageSide) + " px");

    BuiltFont font;
    font.page.width = packing->pageWidth;
    font.page.height = packing->pageHeight;
    // Starting from zero keeps the padding and the gaps transparent, because copyOntoPage writes
    // just the ink rectangles.
    font.page.alpha.assign(std::size_t(font.page.width) * std::size_t(font.page.height), 0);

    BmFont& d = font.descriptor;
    d.face = layout.face;
    d.size = rasterizer.pixelSize();
    d.padding = layout.padding;
    d.spacing = layout.spacing;
    d.lineHeight = rasterizer.lineHeight();
    d.base = rasterizer.ascender();
    d.scaleW = font.page.width;
    d.scaleH = font.page.height;
    d.pageFile = layout.pageFile;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const RenderedGlyph& glyph = glyphs[i];
        // A blank glyph keeps the zero rectangle and contributes its advance alone.
        BmChar entry{glyph.codePoint, 0, 0, 0, 0, 0, 0, glyph.advance};
        if (sizes[i].width > 0) {
            copyOntoPage(glyph, packing->positions[i], layout.padding, font.page);
            entry.x = packing->positions[i].x;
            entry.y = packing->positions[i].y;
            entry.width = sizes[i].width;
            entry.height = sizes[i].height;
            // Both offsets lead to the padded rectangle's corner, not to the ink. With base 140,
            // top 120 and padding 2, yoffset is 18, and the ink starts 20 px below the line's top.
            entry.xoffset = glyph.left - layout.padding;
            entry.yoffset = d.base - glyph.top - layout.padding;
        }
        d.chars.push_back(entry);
    }
    d.kernings = kerningPairs(rasterizer, glyphs);
    return font;
}

} // namespace fontgen
