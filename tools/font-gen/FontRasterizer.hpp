#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace fontgen {

// One glyph as an 8-bit coverage bitmap, placed against the pen position
// on the baseline (left: from the pen to the bitmap's left edge; top: from
// the baseline up to its top row).
struct RenderedGlyph {
    char32_t codePoint = 0;
    std::uint16_t glyphIndex = 0;
    int width = 0, rows = 0;
    int left = 0, top = 0;
    int advance = 0;
    std::vector<std::uint8_t> coverage; // rows × width, top row first

    bool hasInk() const;
};

// Renders glyphs of one font file at one pixel size with FreeType.
class FontRasterizer {
public:
    FontRasterizer(const std::filesystem::path& fontFile, int pixelSize);
    ~FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    // Draws the character with the named glyph instead of its default one
    // (a stylistic alternate). Throws std::runtime_error for an unknown name.
    void useGlyph(char32_t codePoint, const std::string& glyphName);

    // Throws std::runtime_error when the font has no glyph for the character.
    RenderedGlyph render(char32_t codePoint) const;

    int pixelSize() const { return pixelSize_; }
    int lineHeight() const;
    int ascender() const;
    double pixelsPerFontUnit() const;
    std::string familyName() const;

    // The raw bytes of an OpenType table, empty when the font has none.
    std::vector<std::uint8_t> table(const char tag[4]) const;

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    int pixelSize_;
    std::map<char32_t, unsigned> alternates_;
};

} // namespace fontgen
