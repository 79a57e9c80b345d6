/*
 * Lays out text in a box and draws its glyphs from the font's page texture. Setters that affect
 * the layout only mark it dirty, and layout() does the work when a result is next asked for, so
 * several changes in a row cost one layout. Page textures are shared between fields through a
 * table in fontPageTexture().
 */
#include "platform/display/TextField.hpp"

#include "platform/display/Quad.hpp"
#include "platform/render/Painter.hpp"
#include "platform/text/BitmapFont.hpp"

#include <cmath>
#include <map>

namespace platform {

std::shared_ptr<ConcreteTexture> fontPageTexture(const std::shared_ptr<BitmapFont>& font, GpuContext& context) {
    // Weak keys let a font go when its last user does. They are ordered by owner, which stays
    // stable after the font has expired, so the table's order holds.
    static std::map<std::weak_ptr<BitmapFont>, std::shared_ptr<ConcreteTexture>, std::owner_less<>> pages;
    std::erase_if(pages, [](const auto& entry) { return entry.first.expired(); });
    auto& page = pages[font];
    if (font->page().empty()) return nullptr;
    if (!page) {
        page = ConcreteTexture::fromPixels(pixelsOf(font->page().pixels()), 1, context);
        page->setName(font->name());
    } else if (page->handleIn(context) == 0) {
        // The same texture object is filled again, so pointers to it that are already held stay
        // good.
        page->upload(pixelsOf(font->page().pixels()), context);
    }
    return page;
}

TextField::TextField(double width, double height, std::string text, std::string fontName, double fontSize,
                     std::uint32_t color, bool bold)
    : boxWidth_(width), boxHeight_(height), text_(std::move(text)), fontName_(std::move(fontName)),
      color_(color & 0xFFFFFFu), bold_(bold) {
    format_.size = fontSize;
    format_.font = fontName_;
}

void TextField::changed() {
    dirty_ = true;
    ++version_;
}

void TextField::setText(std::string text) {
    // Setting the same text again, as a caller may do each frame, costs no new layout.
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}

void TextField::setFontName(std::string name) {
    fontName_ = std::move(name);
    format_.font = fontName_;
    // Dropped so that layout() looks the font up under the new name.
    font_.reset();
    changed();
}

void TextField::setFontSize(double size) {
    format_.size = size;
    changed();
}

void TextField::setBold(bool bold) {
    bold_ = bold;
    changed();
}

void TextField::setHAlign(HAlign align) {
    format_.hAlign = align;
    changed();
}

void TextField::setVAlign(VAlign align) {
    format_.vAlign = align;
    changed();
}

void TextField::setAutoScale(bool on) {
    format_.autoScale = on;
    changed();
}

void TextField::setWordWrap(bool on) {
    format_.wordWrap = on;
    changed();
}

void TextField::setWidth(double value) {
    // The box is measured before scaling: a width of 200 at scale 2, or at -2, gives a box of 100.
    // A scale of zero counts as 1 to avoid dividing by it.
    boxWidth_ = value / std::abs(scaleX() == 0 ? 1 : scaleX());
    changed();
}

void TextField::setHeight(double value) {
    boxHeight_ = value / std::abs(scaleY() == 0 ? 1 : scaleY());
    changed();
}

const TextLayoutResult& TextField::layout() {
    if (!font_) font_ = BitmapFont::find(fontName_);
    if (dirty_) {
        layout_ = layoutText(*font_, text_, boxWidth_, boxHeight_, format_);
        dirty_ = false;
    }
    return layout_;
}

Rectangle TextField::textBounds() {
    const RectF b = layout().bounds;
    return {b.x, b.y, b.width, b.height};
}

double TextField::shownFontSize() { return layout().fontSize; }

DisplayObject* TextField::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // The whole box takes the touch, including the space around the glyphs.
    return localBounds().contains(local) ? this : nullptr;
}

void TextField::render(Painter& painter, const RenderState& state) {
    // Comes before the page is fetched, because layout() is what fills font_.
    const TextLayoutResult& placed = layout();
    if (placed.glyphs.empty()) return;
    const auto page = fontPageTexture(font_, painter.context());
    if (!page) return;
    const TextureHandle handle = page->handleIn(painter.context());
    if (handle == 0) return;
    const VertexColor color = VertexColor::of(color_, state.blend == BlendMode::None ? 1.0 : state.alpha);
    const double pageW = page->pixelWidth(), pageH = page->pixelHeight();
    // Bold is the glyphs drawn twice, the second a little to the right.
    const double boldShift = bold_ ? std::max(1.0, placed.fontSize / 20) : 0;
    for (double shift : {0.0, boldShift}) {
        for (const PlacedGlyph& g : placed.glyphs) {
            const Glyph& glyph = *g.glyph;
            const Rectangle dest{g.dest.x + shift, g.dest.y, g.dest.width, g.dest.height};
            const auto u0 = static_cast<float>(glyph.x / pageW), u1 = static_cast<float>((glyph.x + glyph.width) / pageW);
            const auto v0 = static_cast<float>(glyph.y / pageH), v1 = static_cast<float>((glyph.y + glyph.height) / pageH);
            painter.drawQuad(handle, state.blend, stageCorners(state.matrix, dest),
                             {{{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}}}, color);
        }
        // Without bold both shifts are 0, and a second pass would draw each glyph twice in the
        // same place, darkening translucent text.
        if (boldShift == 0) break;
    }
}

}  // namespace platform
