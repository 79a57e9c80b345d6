#pragma once

#include "gaming/components/IVisualContainer.hpp"
#include "gaming/components/LayoutElement.hpp"
#include "gaming/components/RememberedCast.hpp"
#include "gaming/layouts/BasicLayoutContext.hpp"

#include "platform/display/DisplayObjectContainer.hpp"

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace gaming {

// The layout side of a display object of either layer: the element's geometry is the display
// object's, and only the layout pass (through the setActual operations) may change it.
template <class Display>
class DisplayElement : public Display, public LayoutElement {
public:
    using Display::Display;

    const std::shared_ptr<ILayoutContext>& parentContext() const override {
        auto* container = parentAsContainer_(Display::parent());
        return container ? container->layoutContext() : NO_LAYOUT_CONTEXT;
    }

    double x() const override { return Display::x(); }
    double y() const override { return Display::y(); }
    // In the parent's pixels, also while the object has no parent.
    double width() const override { return boundsInParent().width; }
    double height() const override { return boundsInParent().height; }
    ElementSize size() const override {
        const platform::Rectangle bounds = boundsInParent();
        return {bounds.width, bounds.height};
    }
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
    void setActualSize(double width, double height) override { applySize(width, height); }
    void setActualPivots(double pivotX, double pivotY) override {
        if (!std::isnan(pivotX)) Display::setPivotX(pivotX);
        if (!std::isnan(pivotY)) Display::setPivotY(pivotY);
    }

protected:
    // What the element measures, in its own coordinates.
    virtual platform::Rectangle contentBounds() const { return Display::getBounds(this); }

    // A size is shown by scaling the object's own content (a mirroring is kept); a content of
    // no extent keeps its scale. An axis that is not a number is left as it is.
    virtual void applySize(double width, double height) {
        if (std::isnan(width) && std::isnan(height)) return;
        const platform::Rectangle own = contentBounds();
        const bool scaledX = !std::isnan(width) && own.width > 0;
        if (scaledX) Display::setScaleX(std::copysign(width / own.width, Display::scaleX()));
        if (std::isnan(height)) return;
        // A leaf's bounds in its own space do not follow its scale, so the one measure serves
        // both axes; a container's come through its children's transforms, whose rounding may.
        const double ownHeight = scaledX && !IS_LEAF ? contentBounds().height : own.height;
        if (ownHeight > 0) Display::setScaleY(std::copysign(height / ownHeight, Display::scaleY()));
    }
    platform::Rectangle boundsInParent() const {
        return Display::transformationMatrix().transformBounds(contentBounds());
    }

private:
    static constexpr bool IS_LEAF = !std::is_base_of_v<platform::DisplayObjectContainer, Display>;
    RememberedCast<IVisualContainer> parentAsContainer_;
};

// The container of either layer, over its layer's element: children are laid out in its layout
// context; its size is its content's until a layout sets one, which lays the children out again
// and never scales them. The layers differ in when an inserted element is laid out.
template <class Element>
class DisplayContainer : public Element, public virtual IVisualContainer {
public:
    using Element::Element;

    const std::shared_ptr<ILayoutContext>& layoutContext() override {
        if (!layoutContext_) layoutContext_ = std::make_shared<BasicLayoutContext>(this);
        return layoutContext_;
    }
    void setLayoutContext(std::shared_ptr<ILayoutContext> context) override { layoutContext_ = std::move(context); }
    void layoutChildren() override {
        // The children as they are now: a child's pass may add or remove children.
        const platform::ChildrenSnapshot children(*this);
        for (std::size_t i = 0; i < children.size(); ++i) {
            // Sized on each use: a child's pass may lay this container out again meanwhile.
            if (childAsElement_.size() <= i) childAsElement_.resize(i + 1);
            if (auto* element = childAsElement_[i](children[i])) element->layout();
        }
    }

    void addElement(const std::shared_ptr<IVisualElement>& element, const Layouts& layouts = {}) override {
        addElementAt(element, numChildren(), layouts);
    }
    // Throws std::invalid_argument for an element that is not a display object.
    void addElementAt(const std::shared_ptr<IVisualElement>& element, std::size_t index,
                      const Layouts& layouts = {}) override {
        auto child = std::dynamic_pointer_cast<platform::DisplayObject>(element);
        if (!child) throw std::invalid_argument("Only display objects can be added to a container");
        const auto self = Element::weak_from_this().lock();  // listeners may drop this container meanwhile
        Element::addChildAt(std::move(child), index);
        if (!layouts.empty()) element->addLayout(layouts);
        if (laysOutOnInsertion(*element, layouts)) element->layout();
    }
    // None when the element is not a child.
    std::shared_ptr<IVisualElement> removeElement(const std::shared_ptr<IVisualElement>& element) override {
        auto* child = dynamic_cast<platform::DisplayObject*>(element.get());
        if (!child || !Element::removeChild(child)) return nullptr;
        return element;
    }
    // None when the removed child is not a visual element.
    std::shared_ptr<IVisualElement> removeElementAt(std::size_t index) override {
        return std::dynamic_pointer_cast<IVisualElement>(Element::removeChildAt(index));
    }
    std::size_t numChildren() const override { return Element::numChildren(); }

    // The actual size once set, else the natural size of the content.
    double width() const override { return std::isnan(actualWidth_) ? Element::width() : actualWidth_; }
    double height() const override { return std::isnan(actualHeight_) ? Element::height() : actualHeight_; }
    ElementSize size() const override {
        if (!std::isnan(actualWidth_) && !std::isnan(actualHeight_)) return {actualWidth_, actualHeight_};
        const ElementSize content = Element::size();
        return {std::isnan(actualWidth_) ? content.width : actualWidth_,
                std::isnan(actualHeight_) ? content.height : actualHeight_};
    }
    // The box of that size, so that the bounds agree with the size.
    platform::Rectangle getBounds(const platform::DisplayObject* targetSpace) const override {
        platform::Rectangle box = Element::contentBounds();
        if (!std::isnan(actualWidth_)) {
            box.x = 0;
            box.width = actualWidth_;
        }
        if (!std::isnan(actualHeight_)) {
            box.y = 0;
            box.height = actualHeight_;
        }
        return Element::transformationMatrixTo(targetSpace).transformBounds(box);
    }
    double actualWidth() const { return actualWidth_; }
    double actualHeight() const { return actualHeight_; }
    // A number in either argument lays out every child, even when the size stays the same.
    void setActualSize(double width, double height) override {
        if (!std::isnan(width)) actualWidth_ = width;
        if (!std::isnan(height)) actualHeight_ = height;
        if (!std::isnan(width) || !std::isnan(height)) layoutChildren();
    }

protected:
    // Whether an element just inserted with these layouts runs its layout pass at once.
    virtual bool laysOutOnInsertion(const IVisualElement& element, const Layouts& passed) const = 0;

private:
    std::shared_ptr<ILayoutContext> layoutContext_;
    // One per place among the children, remembering the cast of the child last seen there.
    std::vector<RememberedCast<IVisualElement>> childAsElement_;
    double actualWidth_ = std::numeric_limits<double>::quiet_NaN();
    double actualHeight_ = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace gaming
