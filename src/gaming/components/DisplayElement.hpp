#pragma once

#include "gaming/components/IVisualContainer.hpp"
#include "gaming/components/LayoutElement.hpp"

#include "platform/display/DisplayObjectContainer.hpp"

#include <cmath>
#include <memory>

namespace gaming {

// The layout side of a GPU-layer display object: the element's geometry is the display object's,
// and only the layout pass (through the setActual operations) may change it.
template <class Display>
class DisplayElement : public Display, public LayoutElement {
public:
    using Display::Display;

    std::shared_ptr<ILayoutContext> parentContext() const override {
        auto* container = dynamic_cast<IVisualContainer*>(Display::parent());
        return container ? container->layoutContext() : nullptr;
    }

    double x() const override { return Display::x(); }
    double y() const override { return Display::y(); }
    // In the parent's pixels, also while the object has no parent.
    double width() const override { return boundsInParent().width; }
    double height() const override { return boundsInParent().height; }
    double pivotX() const override { return Display::pivotX(); }
    double pivotY() const override { return Display::pivotY(); }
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
    void setActualSize(double width, double height) override {
        if (!std::isnan(width)) applyWidth(width);
        if (!std::isnan(height)) applyHeight(height);
    }
    void setActualPivots(double pivotX, double pivotY) override {
        if (!std::isnan(pivotX)) Display::setPivotX(pivotX);
        if (!std::isnan(pivotY)) Display::setPivotY(pivotY);
    }

protected:
    // A size is shown by scaling the object's own content (a mirroring is kept); a content of
    // no extent keeps its scale.
    virtual void applyWidth(double width) {
        const double own = Display::getBounds(this).width;
        if (own > 0) Display::setScaleX(std::copysign(width / own, Display::scaleX()));
    }
    virtual void applyHeight(double height) {
        const double own = Display::getBounds(this).height;
        if (own > 0) Display::setScaleY(std::copysign(height / own, Display::scaleY()));
    }
    platform::Rectangle boundsInParent() const {
        return Display::transformationMatrix().transformBounds(Display::getBounds(this));
    }
};

}  // namespace gaming
