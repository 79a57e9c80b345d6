#include "gaming/components/Image.hpp"

#include "gaming/core/GameGlobals.hpp"

#include "platform/textures/Texture.hpp"

#include <cmath>

namespace gaming {

Image::Image(std::shared_ptr<platform::Texture> texture) : DisplayElement(texture), baseTexture_(std::move(texture)) {
    const double scale = GameGlobals::contentScaleFactor();
    DisplayElement::setActualSize(baseTexture_->width() * scale, baseTexture_->height() * scale);
}

void Image::setFillMode(const std::string& fillMode, const std::string& hAlign, const std::string& vAlign) {
    fillMode_ = fillMode;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    if (fillMode_ == ImageFillMode::SCALE)
        setTexture(baseTexture_);
    else
        cutWindow();
}

namespace {

// Where a window of `shown` starts inside `base`: centred, at the far edge, or at 0 for any other
// alignment.
double windowOffset(double base, double shown, const std::string& align, const char* farEdge) {
    if (align == "center") return (base - shown) / 2;
    if (align == farEdge) return base - shown;
    return 0;
}

}  // namespace

void Image::cutWindow() {
    const double w = width(), h = height();
    const double left = windowOffset(baseTexture_->width(), w, hAlign_, "right");
    const double top = windowOffset(baseTexture_->height(), h, vAlign_, "bottom");
    // A box larger than the texture shows the whole texture along that axis.
    const platform::Rectangle region =
        platform::Rectangle{left, top, w, h}.intersection({0, 0, baseTexture_->width(), baseTexture_->height()});
    // The earlier window goes with the texture it replaces.
    setTexture(std::make_shared<platform::SubTexture>(baseTexture_, region));
}

void Image::setActualSize(double width, double height) {
    DisplayElement::setActualSize(width, height);
    if (fillMode_ == ImageFillMode::CLIP && (!std::isnan(width) || !std::isnan(height))) cutWindow();
}

void Image::setActualPivots(double pivotX, double pivotY) {
    const double scale = GameGlobals::contentScaleFactor();
    DisplayElement::setActualPivots(pivotX / scale, pivotY / scale);
}

double Image::pivotX() const { return DisplayElement::pivotX() * GameGlobals::contentScaleFactor(); }
double Image::pivotY() const { return DisplayElement::pivotY() * GameGlobals::contentScaleFactor(); }

}  // namespace gaming
