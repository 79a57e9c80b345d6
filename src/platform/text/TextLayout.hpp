#pragma once

#include "platform/graphics/Raster.hpp"
#include "platform/text/BitmapFont.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextFormat {
    std::string font;
    double size = 12;  // pixels per em
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
    bool wordWrap = true;
    // Shrinks the size until the text fits the box in both directions.
    bool autoScale = false;
};

// A glyph of the font and where its page rectangle is drawn, in box coordinates.
struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    RectF dest;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    double fontSize = 0;  // the size used, smaller than asked after auto-scaling
    // The block of text lines in box coordinates: widest line by the lines' total height.
    RectF bounds;
};

// Smallest size auto-scaling goes down to; text that does not fit even then overflows the box.
inline constexpr double MIN_AUTO_SCALE_SIZE = 1.0;

// Lays out UTF-8 text (malformed bytes skipped) in a box of boxWidth × boxHeight: lines break at
// "\n", "\r\n" and "\r", and, with word wrap, between words (inside a word only when it cannot fit
// a line by itself). Characters the font lacks are skipped.
TextLayoutResult layoutText(const BitmapFont& font, std::string_view utf8, double boxWidth, double boxHeight,
                            const TextFormat& format);

// The code points of UTF-8 text; malformed or truncated sequences are skipped.
std::u32string decodeUtf8(std::string_view utf8);

}  // namespace platform
