/*
 * Turns UTF-8 text into glyph rectangles placed in a box. layoutText decodes the text, settles the
 * size (by bisection when auto-scaling), has LineBreaker split the characters into lines at that
 * size, then aligns the lines and emits one rectangle for each glyph that has a visible area.
 * Positions inside a line start at 0 and are already scaled; alignment offsets are added only at
 * the end, so measuring a trial size needs no placement.
 */
#include "platform/text/TextLayout.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t code = 0, smallest = 0;
        // `smallest` is the least code point that needs this many bytes, used below to refuse
        // overlong forms. For C3 A9 the lead gives 3, and the next byte makes it (3 << 6) | 0x29 =
        // 0xE9, which is above 0x80 and kept; C0 80 would give 0 and is refused.
        if ((lead & 0xE0) == 0xC0) length = 2, code = lead & 0x1F, smallest = 0x80;
        else if ((lead & 0xF0) == 0xE0) length = 3, code = lead & 0x0F, smallest = 0x800;
        else if ((lead & 0xF8) == 0xF0) length = 4, code = lead & 0x07, smallest = 0x10000;
        bool valid = length != 0 && i + length <= utf8.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Surrogates (0xD800 to 0xDFFF) are not characters in UTF-8, and nothing lies beyond
        // 0x10FFFF.
        valid = valid && code >= smallest && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (valid) out.push_back(code);
        // A bad lead byte alone is dropped; its stray continuation bytes are dropped in turn.
        i += valid ? length : 1;
    }
    return out;
}

namespace {

// A no-break space (U+00A0) is not counted, so it never offers a place to wrap.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// One character on a line; `glyph` is null for a space the font has no glyph for.
struct LineItem {
    char32_t code;
    const Glyph* glyph;
    double penX;     // where its advance starts
    double advance;  // scaled
};

struct Line {
    std::vector<LineItem> items;
    double width = 0;  // of the visible characters, trailing spaces left out
};

// A tiny tolerance so that text measured exactly at the box's edge counts as fitting.
bool within(double extent, double limit) { return extent <= limit + 1e-9 * std::max(1.0, limit); }

// A glyph's picture may reach past its advance, so the farther of the two edges counts as the
// right end.
double itemRight(const LineItem& item, double scale) {
    double right = item.penX + item.advance;
    if (item.glyph && item.glyph->width > 0)
        right = std::max(right, item.penX + (item.glyph->xOffset + item.glyph->width) * scale);
    return right;
}

// Builds lines greedily: `current_` is the line being written and `lines_` those finished. With
// advances of 10, no overhang or kerning and a box 50 wide, "abc defg" puts d at 40 to 50, which
// fits; e would end at 60, so d moves to a new line at 0 and e follows at 10. The first line keeps
// its space but measures 30.
class LineBreaker {
public:
    LineBreaker(const BitmapFont& font, double size, double boxWidth, bool wordWrap, bool breakWords)
        : font_(font), scale_(size / font.size()), boxWidth_(boxWidth), wordWrap_(wordWrap), breakWords_(breakWords) {}

    std::vector<Line> run(const std::u32string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char32_t c = text[i];
            if (c == U'\r' || c == U'\n') {
                if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
                endLine();
                continue;
            }
            add(c);
        }
        // Text that ends in a line break gets a last empty line, which adds to the height: "a\n"
        // gives two lines. Empty text gives none.
        if (!text.empty()) endLine();
        return std::move(lines_);
    }

private:
    void add(char32_t c) {
        const Glyph* glyph = font_.glyph(c);
        if (!glyph && !isSpace(c)) return;  // the font lacks it
        // A space the font has no glyph for advances by a quarter of the font size.
        const double advance = (glyph ? glyph->xAdvance : font_.size() / 4) * scale_;
        LineItem item{c, glyph, nextPenX(c), advance};
        // Spaces never cause a wrap: they may hang past the edge, since a line's width leaves
        // trailing ones out.
        if (wordWrap_ && !isSpace(c) && overflows(item)) {
            // The pen is worked out again because the characters before this one have moved. If
            // the line ended in a space, no word moves along and the character starts the new line
            // at 0.
            if (wrapLastWord()) item.penX = nextPenX(c);
            // A word wider than the box is cut where it overflows.
            if (breakWords_ && overflows(item)) {
                endLine();
                item.penX = 0;
            }
        }
        current_.push_back(item);
        previous_ = c;
    }

    double nextPenX(char32_t c) const {
        if (current_.empty()) return 0;
        const LineItem& last = current_.back();
        return last.penX + last.advance + font_.kerning(previous_, c) * scale_;
    }

    // Moves the word being written to a line of its own; false when the line holds only that word.
    bool wrapLastWord() {
        const auto space = std::find_if(current_.rbegin(), current_.rend(), [](const LineItem& item) { return isSpace(item.code); });
        if (space == current_.rend()) return false;
        // `space.base()` points just past the last space, so the space stays on the line being
        // ended and only the word is taken. It must be copied out before endLine empties
        // `current_`.
        std::vector<LineItem> word(space.base(), current_.end());
        current_.erase(space.base(), current_.end());
        endLine();
        const double shift = word.empty() ? 0 : word.front().penX;
        for (LineItem& item : word) item.penX -= shift;
        current_ = std::move(word);
        return true;
    }

    // The first character of a line never overflows, so even a box of width 0 gets one character a
    // line instead of endless empty lines.
    bool overflows(const LineItem& item) const { return !current_.empty() && !within(itemRight(item, scale_), boxWidth_); }

    void endLine() {
        Line line;
        // Trailing spaces stay among the items but do not count in the width, so they do not push
        // centred or right-aligned text to the left.
        auto end = current_.end();
        while (end != current_.begin() && isSpace((end - 1)->code)) --end;
        for (auto it = current_.begin(); it != end; ++it) line.width = std::max(line.width, itemRight(*it, scale_));
        line.items = std::move(current_);
        lines_.push_back(std::move(line));
        current_.clear();
    }

    const BitmapFont& font_;
    double scale_;
    double boxWidth_;
    bool wordWrap_;
    bool breakWords_;
    std::vector<LineItem> current_;
    std::vector<Line> lines_;
    char32_t previous_ = 0;
};

struct Measured {
    std::vector<Line> lines;
    double lineHeight = 0;
    bool fits = false;
};

Measured measure(const BitmapFont& font, const std::u32string& text, double size, double boxWidth,
                 double boxHeight, bool wordWrap, bool breakWords) {
    Measured result;
    result.lines = LineBreaker(font, size, boxWidth, wordWrap, breakWords).run(text);
    // Font metrics are for `font.size()`, so a line height of 56 in a font of size 48 becomes 28
    // at size 24.
    result.lineHeight = font.lineHeight() * size / font.size();
    result.fits = within(double(result.lines.size()) * result.lineHeight, boxHeight) &&
                  std::all_of(result.lines.begin(), result.lines.end(),
                              [boxWidth](const Line& line) { return within(line.width, boxWidth); });
    return result;
}

// The largest size up to `size` at which the text fits without cutting words. Fitting only gets
// easier as the size shrinks, so a bisection finds it.
double fittingSize(const BitmapFont& font, const std::u32string& text, double size, double boxWidth,
                   double boxHeight, bool wordWrap) {
    auto fits = [&](double candidate) {
        // Words are not cut while testing: a word wider than the box stays whole and fails the
        // width check, which makes the size shrink further.
        return measure(font, text, candidate, boxWidth, boxHeight, wordWrap, false).fits;
    };
    if (fits(size)) return size;
    // When `size` is already below the minimum, `low` equals it and is returned at once, so the
    // size is never raised.
    double low = std::min(MIN_AUTO_SCALE_SIZE, size);
    if (!fits(low)) return low;
    double high = size;
    // `low` always fits and `high` never does, so `low` is the one to return. Thirty halvings
    // narrow a range of 100 to about 0.0000001.
    for (int step = 0; step < 30; ++step) {
        const double middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

// `room` is negative when the text is larger than the box: centred text then sticks out equally on
// both sides, and text aligned right or to the bottom overflows at the left or top.
double alignOffset(double room, int alignment) { return alignment == 0 ? 0 : alignment == 1 ? room / 2 : room; }

int hIndex(HAlign align) { return align == HAlign::Left ? 0 : align == HAlign::Center ? 1 : 2; }
int vIndex(VAlign align) { return align == VAlign::Top ? 0 : align == VAlign::Center ? 1 : 2; }

// NaN needs its own test, because std::max(NaN, 0.0) gives NaN back.
double boxExtent(double value) { return std::isnan(value) ? 0 : std::max(value, 0.0); }

}  // namespace

TextLayoutResult layoutText(const BitmapFont& font, std::string_view utf8, double boxWidth, double boxHeight,
                            const TextFormat& format) {
    const std::u32string text = decodeUtf8(utf8);
    boxWidth = boxExtent(boxWidth);
    boxHeight = boxExtent(boxHeight);
    double size = format.size > 0 && std::isfinite(format.size) ? format.size : font.size();
    if (format.autoScale) size = fittingSize(font, text, size, boxWidth, boxHeight, format.wordWrap);
    // Measured anew with cutting allowed, so a word still too wide at the smallest size is broken
    // across lines.
    const Measured measured = measure(font, text, size, boxWidth, boxHeight, format.wordWrap, true);

    TextLayoutResult result;
    result.fontSize = size;
    const double scale = size / font.size();
    const double textHeight = double(measured.lines.size()) * measured.lineHeight;
    // Three lines of 20 in a box 100 high leave 40 of room, so centred text starts at 20.
    const double top = alignOffset(boxHeight - textHeight, vIndex(format.vAlign));
    // This starting value of `left` stands only when there are no lines; the first row replaces
    // it.
    double left = alignOffset(boxWidth, hIndex(format.hAlign)), widest = 0;
    for (std::size_t row = 0; row < measured.lines.size(); ++row) {
        const Line& line = measured.lines[row];
        const double lineLeft = alignOffset(boxWidth - line.width, hIndex(format.hAlign));
        const double lineTop = top + double(row) * measured.lineHeight;
        left = row == 0 ? lineLeft : std::min(left, lineLeft);
        widest = std::max(widest, line.width);
        for (const LineItem& item : line.items) {
            const Glyph* g = item.glyph;
            // Spaces have done their work through the pen positions and draw nothing.
            if (!g || g->width <= 0 || g->height <= 0) continue;
            result.glyphs.push_back(PlacedGlyph{
                g, RectF{lineLeft + item.penX + g->xOffset * scale, lineTop + g->yOffset * scale, g->width * scale,
                         g->height * scale}});
        }
    }
    result.bounds = RectF{left, top, widest, textHeight};
    return result;
}

}  // namespace platform
