#pragma once

#include "gaming/components/IVisualContainer.hpp"
#include "gaming/components/LayoutElement.hpp"

#include "platform/display/DisplayObject.hpp"

#include <cmath>
#include <stdexcept>

namespace gaming {

// A display object of the classic layer as a layout element: placed by its records only, and
// without pivots. `Display` is the platform object it is (a container, a drawing).
template <class Display>
class ClassicElement : public Display, public LayoutElement {
public:
    static constexpr const char* NO_PIVOTS = "Stage based components don't support pivots.";

    using Display::Display;

    std::shared_ptr<ILayoutContext> parentContext() const override {
        auto* container = dynamic_cast<IVisualContainer*>(Display::parent());
        return container ? container->layoutContext() : nullptr;
    }

    double x() const override { return Display::x(); }
    double y() const override { return Display::y(); }
    double width() const override { return Display::width(); }
    double height() const override { return Display::height(); }
    double pivotX() const override { return 0; }
    double pivotY() const override { return 0; }
    double rotation() const override { return Display::rotation(); }
    void setRotation(double radians) override { Display::setRotation(radians); }

    void setX(double value) override { LayoutElement::setX(value); }
    void setY(double value) override { LayoutElement::setY(value); }
    void setWidth(double value) override { LayoutElement::setWidth(value); }
    void setHeight(double value) override { LayoutElement::setHeight(value); }
    void setPivotX(double value) override { LayoutElement::setPivotX(value); }
    void setPivotY(double value) override { LayoutElement::setPivotY(value); }

    void setActualPosition(double x, double y) override {
        if (!std::isnan(x)) Display::setX(x);
        if (!std::isnan(y)) Display::setY(y);
    }
    // A leaf is scaled to the size.
    void setActualSize(double width, double height) override {
        if (!std::isnan(width)) Display::setWidth(width);
        if (!std::isnan(height)) Display::setHeight(height);
    }
    void setActualPivots(double pivotX, double pivotY) override {
        if (!std::isnan(pivotX) || !std::isnan(pivotY)) throw std::logic_error(NO_PIVOTS);
    }
};

}  // namespace gaming
