#include "platform/text/BitmapFont.hpp"

#include <cctype>
#include <string_view>

namespace platform {

namespace {

// 3 × 5 pixel letters, rows top to bottom, '#' set. Small and blocky, but enough that text never
// disappears when the program's own font is missing.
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

}  // namespace

class BuiltInFont {
public:
    static std::shared_ptr<BitmapFont> make() {
        std::shared_ptr<BitmapFont> font(new BitmapFont());
        font->name_ = "builtIn";
        font->size_ = 6;
        font->lineHeight_ = 7;
        font->base_ = 5;
        const int count = int(std::size(PIXEL_GLYPHS));
        font->page_ = Raster(count * CELL_WIDTH, GLYPH_HEIGHT, TRANSPARENT_WHITE);
        for (int index = 0; index < count; ++index) {
            const PixelGlyph& pixels = PIXEL_GLYPHS[index];
            const int left = index * CELL_WIDTH;
            int cell = 0;
            for (const char c : pixels.rows) {
                if (c == ' ') continue;
                if (c == '#') font->page_.set(left + cell % GLYPH_WIDTH, cell / GLYPH_WIDTH, 0xFFFFFFFF);
                ++cell;
            }
            // Lower case shows as capitals.
            const char lower = char(std::tolower(static_cast<unsigned char>(pixels.id)));
            for (const char id : {pixels.id, lower})
                font->glyphs_[char32_t(id)] = Glyph{char32_t(id), left, 0, GLYPH_WIDTH, GLYPH_HEIGHT, 0, 0, CELL_WIDTH};
        }
        font->glyphs_[U' '] = Glyph{U' ', 0, 0, 0, 0, 0, 0, CELL_WIDTH};
        return font;
    }
};

std::shared_ptr<BitmapFont> BitmapFont::builtIn() {
    static const std::shared_ptr<BitmapFont> font = BuiltInFont::make();
    return font;
}

}  // namespace platform
