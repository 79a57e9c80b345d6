#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/text/TextLayout.hpp"
#include "platform/textures/Texture.hpp"

#include <cstdint>

namespace platform {

class BitmapFont;

// UTF-8 text in a registered bitmap font, laid out in a box: alignment on both axes, word wrap
// and line breaks, and optionally a size that shrinks until the text fits. Setting the width or
// height changes the box, not the scale. An unknown font name takes the default font (logged once
// per name); characters the font lacks are skipped.
class TextField : public DisplayObject {
public:
    TextField(double width, double height, std::string text, std::string fontName = "Verdana", double fontSize = 12,
              std::uint32_t color = 0x000000, bool bold = false);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& fontName() const { return fontName_; }
    void setFontName(std::string name);
    double fontSize() const { return format_.size; }
    void setFontSize(double size);
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) { color_ = rgb & 0xFFFFFFu; }
    bool bold() const { return bold_; }
    void setBold(bool bold);
    HAlign hAlign() const { return format_.hAlign; }
    void setHAlign(HAlign align);
    VAlign vAlign() const { return format_.vAlign; }
    void setVAlign(VAlign align);
    bool autoScale() const { return format_.autoScale; }
    void setAutoScale(bool on);
    bool wordWrap() const { return format_.wordWrap; }
    void setWordWrap(bool on);

    void setWidth(double value) override;
    void setHeight(double value) override;
    // The block of laid-out lines in the field's coordinates, and the size used after shrinking.
    Rectangle textBounds();
    double shownFontSize();

    DisplayObject* hitTest(Point local) override;
    void render(Painter& painter, const RenderState& state) override;
    ContentVersion contentVersion() const override { return {0, version_}; }

protected:
    Rectangle localBounds() const override { return {0, 0, boxWidth_, boxHeight_}; }

private:
    void changed();
    const TextLayoutResult& layout();

    double boxWidth_;
    double boxHeight_;
    std::string text_;
    std::string fontName_;
    std::uint32_t color_;
    bool bold_;
    TextFormat format_;
    std::shared_ptr<BitmapFont> font_;
    TextLayoutResult layout_;
    bool dirty_ = true;
    std::uint64_t version_ = 1;
};

// The texture of a font's page, made once per font and filled again after its storage was lost.
std::shared_ptr<ConcreteTexture> fontPageTexture(const std::shared_ptr<BitmapFont>& font);

}  // namespace platform
