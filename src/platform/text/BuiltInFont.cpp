#include "platform/text/BitmapFont.hpp"

#include <cctype>
#include <string_view>

namespace platform {

namespace {

// 3 × 5 cell letters, rows top to bottom, '#' set: blocky, but enough that text never disappears
// when the program's own font is missing.
struct PixelGlyph {
    char id;
    std::string_view rows;  // five rows of three cells, separated by spaces
};

constexpr PixelGlyph PIXEL_GLYPHS[] = {
    {'A', ".#. #.# ### #.# #.#"},
    {'B', "##. #.# ##. #.# ##."},
    {'C', ".## #.. #.. #.. .##"},
    {'D', "##. #.# #.# #.# ##."},
    {'E', "### #.. ##. #.. ###"},
    {'F', "### #.. ##. #.. #.."},
    {'G', ".## #.. #.# #.# .##"},
    {'H', "#.# #.# ### #.# #.#"},
    {'I', "### .#. .#. .#. ###"},
    {'J', "..# ..# ..# #.# .#."},
    {'K', "#.# #.# ##. #.# #.#"},
    {'L', "#.. #.. #.. #.. ###"},
    {'M', "#.# ### ### #.# #.#"},
    {'N', "##. #.# #.# #.# #.#"},
    {'O', ".#. #.# #.# #.# .#."},
    {'P', "##. #.# ##. #.. #.."},
    {'Q', ".#. #.# #.# ##. .##"},
    {'R', "##. #.# ##. #.# #.#"},
    {'S', ".## #.. .#. ..# ##."},
    {'T', "### .#. .#. .#. .#."},
    {'U', "#.# #.# #.# #.# ###"},
    {'V', "#.# #.# #.# #.# .#."},
    {'W', "#.# #.# ### ### #.#"},
    {'X', "#.# #.# .#. #.# #.#"},
    {'Y', "#.# #.# .#. .#. .#."},
    {'Z', "### ..# .#. #.. ###"},
    {'0', "### #.# #.# #.# ###"},
    {'1', ".#. ##. .#. .#. ###"},
    {'2', "##. ..# .#. #.. ###"},
    {'3', "##. ..# .#. ..# ##."},
    {'4', "#.# #.# ### ..# ..#"},
    {'5', "### #.. ##. ..# ##."},
    {'6', ".## #.. ### #.# ###"},
    {'7', "### ..# .#. .#. .#."},
    {'8', "### #.# ### #.# ###"},
    {'9', "### #.# ### ..# ##."},
    {'.', "... ... ... ... .#."},
    {',', "... ... ... .#. #.."},
    {'!', ".#. .#. .#. ... .#."},
    {'?', "##. ..# .#. ... .#."},
    {':', "... .#. ... .#. ..."},
    {'-', "... ... ### ... ..."},
    {'+', "... .#. ### .#. ..."},
    {'\'', ".#. .#. ... ... ..."},
    {'(', "..# .#. .#. .#. ..#"},
    {')', "#.. .#. .#. .#. #.."},
    {'/', "..# ..# .#. #.. #.."},
    {'%', "#.# ..# .#. #.. #.#"},
    {'=', "... ### ... ### ..."},
    {'"', "#.# #.# ... ... ..."},
    {'_', "... ... ... ... ###"},
};

constexpr int CELL_WIDTH = 4;
constexpr int GLYPH_WIDTH = 3;
constexpr int GLYPH_HEIGHT = 5;
// Pixels per cell on the page. Text is drawn at some 20 to 60 pixels, and a page of one pixel a
// cell scaled that far up with smoothing blurs every letter into a blot; at this size text is
// drawn near its own size and stays sharp.
constexpr int CELL_PIXELS = 8;

void fillCell(Raster& page, int left, int top) {
    for (int y = top; y < top + CELL_PIXELS; ++y)
        for (int x = left; x < left + CELL_PIXELS; ++x) page.set(x, y, 0xFFFFFFFF);
}

}  // namespace

class BuiltInFont {
public:
    static std::shared_ptr<BitmapFont> make() {
        std::shared_ptr<BitmapFont> font(new BitmapFont());
        font->name_ = "builtIn";
        font->size_ = 6 * CELL_PIXELS;
        font->lineHeight_ = 7 * CELL_PIXELS;
        font->base_ = 5 * CELL_PIXELS;
        const int count = int(std::size(PIXEL_GLYPHS));
        Raster page(count * CELL_WIDTH * CELL_PIXELS, GLYPH_HEIGHT * CELL_PIXELS, TRANSPARENT_WHITE);
        for (int index = 0; index < count; ++index) {
            const PixelGlyph& pixels = PIXEL_GLYPHS[index];
            const int left = index * CELL_WIDTH * CELL_PIXELS;
            int cell = 0;
            for (const char c : pixels.rows) {
                if (c == ' ') continue;
                if (c == '#') fillCell(page, left + cell % GLYPH_WIDTH * CELL_PIXELS, cell / GLYPH_WIDTH * CELL_PIXELS);
                ++cell;
            }
            // Lower case shows as capitals.
            const char lower = char(std::tolower(static_cast<unsigned char>(pixels.id)));
            for (const char id : {pixels.id, lower})
                font->glyphs_[char32_t(id)] = Glyph{char32_t(id), left, 0, GLYPH_WIDTH * CELL_PIXELS, GLYPH_HEIGHT * CELL_PIXELS,
                                                    0, 0, CELL_WIDTH * CELL_PIXELS};
        }
        font->glyphs_[U' '] = Glyph{U' ', 0, 0, 0, 0, 0, 0, CELL_WIDTH * CELL_PIXELS};
        font->setPage(std::move(page));
        return font;
    }
};

std::shared_ptr<BitmapFont> BitmapFont::builtIn() {
    static const std::shared_ptr<BitmapFont> font = BuiltInFont::make();
    return font;
}

}  // namespace platform
