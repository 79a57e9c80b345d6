#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fontgen {

// An AngelCode BMFont descriptor in its text form, one page.
struct BmChar {
    char32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
};

struct BmKerning {
    char32_t first = 0, second = 0;
    int amount = 0;
};

struct BmFont {
    std::string face;
    int size = 0;
    int padding = 0; // transparent border inside every glyph rectangle, all four sides
    int spacing = 0; // gap between glyph rectangles on the page
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0, scaleH = 0;
    std::string pageFile;
    std::vector<BmChar> chars;
    std::vector<BmKerning> kernings;
};

std::string formatBmFont(const BmFont& font);

// Throws std::runtime_error on a line it cannot read.
BmFont parseBmFont(std::string_view text);

} // namespace fontgen
