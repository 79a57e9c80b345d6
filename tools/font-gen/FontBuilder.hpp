#pragma once

#include "BmFontFile.hpp"
#include "FontRasterizer.hpp"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace fontgen {

// An 8-bit alpha page: white glyphs on transparent, so text can be tinted.
struct AlphaPage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha; // height × width, top row first
};

struct BuiltFont {
    BmFont descriptor;
    AlphaPage page;
};

struct FontLayout {
    std::string face;
    std::string pageFile;
    int padding = 0;
    int spacing = 0;
    int maxPageSide = 0;
};

// Renders every character onto one page and describes it. Throws
// std::runtime_error when a character is missing, a printable character
// has no ink, or the glyphs do not fit on one page.
BuiltFont buildFont(const FontRasterizer& rasterizer, const std::set<char32_t>& characters, const FontLayout& layout);

} // namespace fontgen
