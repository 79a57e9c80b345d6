/*
 * Owns one FreeType library and face, sized once in the constructor, and turns code points into
 * bitmaps that the caller keeps. useGlyph fills a map that render consults before the font's own
 * character map, so alternates must be set before drawing. Line metrics come back as whole pixels.
 * Kerning needs the raw bytes from table together with pixelsPerFontUnit, since those values are
 * stored in font units.
 */
#include "FontRasterizer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

namespace fontgen {

namespace {

std::string hex(char32_t c) {
    char text[16];
    // Pads to four digits but lets longer values through: 0x41 gives U+0041 and 0x1F600 gives
    // U+1F600.
    std::snprintf(text, sizeof text, "U+%04X", unsigned(c));
    return text;
}

int roundedPixels(FT_Pos value26dot6) {
    // FreeType's 26.6 format counts 64ths of a pixel, so 1000 means 15.625 and becomes 16.
    return int(std::lround(double(value26dot6) / 64.0));
}

} // namespace

bool RenderedGlyph::hasInk() const {
    return std::any_of(coverage.begin(), coverage.end(), [](std::uint8_t v) { return v > 0; });
}

FontRasterizer::FontRasterizer(const std::filesystem::path& fontFile, int pixelSize) : pixelSize_(pixelSize) {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType could not start");
    if (FT_New_Face(library_, fontFile.c_str(), 0, &face_) != 0) {
        // The destructor does not run when a constructor throws, so each failing step releases
        // what the earlier ones acquired.
        FT_Done_FreeType(library_);
        throw std::runtime_error("cannot open font " + fontFile.string());
    }
    if (FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize)) != 0) {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
        throw std::runtime_error("font cannot be sized to " + std::to_string(pixelSize) + " px");
    }
}

FontRasterizer::~FontRasterizer() {
    // The face goes first: closing the library destroys its remaining faces, and face_ would then
    // dangle.
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

void FontRasterizer::useGlyph(char32_t codePoint, const std::string& glyphName) {
    FT_UInt index = FT_Get_Name_Index(face_, glyphName.c_str());
    // FreeType returns index 0 for an unknown name; the same number stands for the font's
    // missing-glyph shape, which must not be drawn as a letter.
    if (index == 0) throw std::runtime_error("the font has no glyph named " + glyphName);
    alternates_[codePoint] = index;
}

RenderedGlyph FontRasterizer::render(char32_t codePoint) const {
    auto alternate = alternates_.find(codePoint);
    FT_UInt index = alternate != alternates_.end() ? alternate->second : FT_Get_Char_Index(face_, FT_ULong(codePoint));
    if (index == 0) throw std::runtime_error("the font has no glyph for " + hex(codePoint));
    // Unhinted outlines keep the drawn shapes at this size; grey coverage is the alpha.
    if (FT_Load_Glyph(face_, index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) {
        throw std::runtime_error("cannot render " + hex(codePoint));
    }
    // The slot belongs to the face and is overwritten by the next load, so the pixels are copied
    // out below.
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // An empty bitmap passes whatever its mode, because a space has no pixels to misread.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows * bitmap.width != 0) {
        throw std::runtime_error("unexpected bitmap format for " + hex(codePoint));
    }
    RenderedGlyph glyph;
    glyph.codePoint = codePoint;
    glyph.glyphIndex = std::uint16_t(index);
    glyph.width = int(bitmap.width);
    glyph.rows = int(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    // linearHoriAdvance is the unhinted advance in 16.16 fixed point: 2916352 / 65536 = 44.5,
    // which rounds to 45.
    glyph.advance = int(std::lround(double(slot->linearHoriAdvance) / 65536.0));
    glyph.coverage.resize(std::size_t(glyph.width) * std::size_t(glyph.rows));
    for (int y = 0; y < glyph.rows; ++y) {
        // Rows in the buffer lie pitch bytes apart, which can differ from the width; stepping by
        // the width could shear the glyph.
        const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
        std::copy(row, row + glyph.width, glyph.coverage.begin() + std::ptrdiff_t(y) * glyph.width);
    }
    return glyph;
}

int FontRasterizer::lineHeight() const {
    return roundedPixels(face_->size->metrics.height);
}

int FontRasterizer::ascender() const {
    return roundedPixels(face_->size->metrics.ascender);
}

double FontRasterizer::pixelsPerFontUnit() const {
    // The em square is scaled to the pixel size, so 176 px over 1000 units gives 0.176.
    return double(pixelSize_) / double(face_->units_per_EM);
}

std::string FontRasterizer::familyName() const {
    // FreeType may leave either name null, and building a std::string from null is undefined.
    return std::string(face_->family_name ? face_->family_name : "") + " " + (face_->style_name ? face_->style_name : "");
}

std::vector<std::uint8_t> FontRasterizer::table(const char tag[4]) const {
    FT_ULong tableTag = FT_MAKE_TAG(tag[0], tag[1], tag[2], tag[3]);
    FT_ULong length = 0;
    // With a null buffer and length 0 this call just reports the table's size; the second one
    // fills the bytes. An absent table fails here, and kerningPairs takes the empty result as no
    // kerning.
    if (FT_Load_Sfnt_Table(face_, tableTag, 0, nullptr, &length) != 0) return {};
    std::vector<std::uint8_t> bytes(length);
    if (FT_Load_Sfnt_Table(face_, tableTag, 0, bytes.data(), &length) != 0) return {};
    return bytes;
}

} // namespace fontgen
