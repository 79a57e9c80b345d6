/*
 * Lays out text with a BMFont descriptor and its page image, then paints the result into a PNG.
 * The constructor loads both; each addText call wraps its text, records glyph stamps and one
 * background band, and moves a shared vertical cursor down. Nothing is painted until save, which
 * sizes the sheet from that cursor and can therefore run after any number of addText calls. Stamps
 * point into the loaded font's character list, so that list must stay unchanged while the sheet
 * lives.
 */
#include "PreviewSheet.hpp"

#include "Utf8.hpp"

#include <cairo.h>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fontgen {

PreviewSheet::PreviewSheet(const std::filesystem::path& descriptorFile, int width) : width_(width) {
    std::ifstream in(descriptorFile, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + descriptorFile.string());
    std::stringstream text;
    text << in.rdbuf();
    font_ = parseBmFont(text.str());
    std::filesystem::path pageFile = descriptorFile.parent_path() / font_.pageFile;
    page_ = cairo_image_surface_create_from_png(pageFile.c_str());
    // Cairo reports a failed load through an error surface, not a null pointer. It is destroyed
    // here because the destructor does not run when a constructor throws.
    if (cairo_surface_status(page_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(page_);
        throw std::runtime_error("cannot read the page " + pageFile.string());
    }
}

PreviewSheet::~PreviewSheet() {
    cairo_surface_destroy(page_);
}

const BmChar* PreviewSheet::find(char32_t c) const {
    for (const BmChar& glyph : font_.chars) {
        if (glyph.id == c) return &glyph;
    }
    return nullptr;
}

int PreviewSheet::kerning(char32_t first, char32_t second) const {
    for (const BmKerning& pair : font_.kernings) {
        if (pair.first == first && pair.second == second) return pair.amount;
    }
    return 0;
}

double PreviewSheet::advanceOf(const std::vector<char32_t>& text, double scale) const {
    double x = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const BmChar* glyph = find(text[i])) x += glyph->xadvance * scale;
        if (i + 1 < text.size()) x += kerning(text[i], text[i + 1]) * scale;
    }
    return x;
}

// Greedy wrapping: each word joins the last line if the joined line, kerning included, still fits
// between the margins, and otherwise starts a new one. A word wider than the room gets a line to
// itself and is not split. An empty input yields one empty line, so blank lines keep their height.
std::vector<std::vector<char32_t>> PreviewSheet::wrap(const std::vector<char32_t>& line, double scale) const {
    std::vector<std::vector<char32_t>> lines{{}};
    std::vector<char32_t> word;
    double room = width_ - 2 * margin_;
    auto placeWord = [&] {
        std::vector<char32_t> joined = lines.back();
        // No space goes before the first word of a line, so leading spaces vanish, while repeated
        // spaces inside a line are kept.
        if (!joined.empty()) joined.push_back(U' ');
        joined.insert(joined.end(), word.begin(), word.end());
        if (!lines.back().empty() && advanceOf(joined, scale) > room) lines.push_back(word);
        else lines.back() = std::move(joined);
        word.clear();
    };
    for (char32_t c : line) {
        if (c == U' ') placeWord();
        else word.push_back(c);
    }
    // The last word has no space after it to trigger its placement.
    placeWord();
    return lines;
}

void PreviewSheet::addText(const std::string& utf8, double pixelSize, Colour ink, Colour background) {
    auto codePoints = decodeUtf8(utf8);
    if (!codePoints) throw std::runtime_error("not UTF-8: " + utf8);
    // A font made at size 48 and drawn at 24 pixels gets scale 0.5, which applies to advances,
    // kerning and line height alike.
    double scale = pixelSize / font_.size;
    double top = cursorY_;
    cursorY_ += margin_ / 2;
    std::vector<char32_t> line;
    auto layLine = [&] {
        for (const auto& wrapped : wrap(line, scale)) {
            double x = margin_;
            for (std::size_t i = 0; i < wrapped.size(); ++i) {
                const BmChar* glyph = find(wrapped[i]);
                if (!glyph) {
                    missing_.insert(wrapped[i]);
                    continue;
                }
                stamps_.push_back({glyph, x, cursorY_, scale, ink});
                x += glyph->xadvance * scale;
                if (i + 1 < wrapped.size()) x += kerning(wrapped[i], wrapped[i + 1]) * scale;
            }
            cursorY_ += font_.lineHeight * scale;
        }
        line.clear();
    };
    for (char32_t c : *codePoints) {
        if (c == U'\n') layLine();
        else line.push_back(c);
    }
    // Lays the text after the last newline; an empty text still takes up one line.
    layLine();
    cursorY_ += margin_ / 2;
    bands_.push_back({top, cursorY_ - top, background});
}

void PreviewSheet::save(const std::filesystem::path& file) const {
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, int(cursorY_) + 1);
    cairo_t* cr = cairo_create(sheet);
    // Bands go first, since later painting covers earlier painting and the glyphs must end up on
    // top.
    for (const Band& band : bands_) {
        cairo_set_source_rgb(cr, band.background.r, band.background.g, band.background.b);
        cairo_rectangle(cr, 0, band.top, width_, band.height);
        cairo_fill(cr);
    }
    for (const Stamp& stamp : stamps_) {
        const BmChar& g = *stamp.glyph;
        if (g.width == 0 || g.height == 0) continue;
        cairo_save(cr);
        cairo_translate(cr, stamp.x + g.xoffset * stamp.scale, stamp.y + g.yoffset * stamp.scale);
        // After this scale one unit is one page pixel, so the rectangle and the page offset below
        // use unscaled glyph numbers.
        cairo_scale(cr, stamp.scale, stamp.scale);
        cairo_rectangle(cr, 0, 0, g.width, g.height);
        // The clip keeps neighbouring glyphs on the page out of the picture; cairo_restore lifts
        // it before the next stamp.
        cairo_clip(cr);
        cairo_set_source_rgb(cr, stamp.ink.r, stamp.ink.g, stamp.ink.b);
        // The page's alpha acts as a stencil for the ink colour, shifted so that the glyph's
        // corner lands on the origin.
        cairo_mask_surface(cr, page_, -g.x, -g.y);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(sheet, file.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + file.string());
}

} // namespace fontgen
