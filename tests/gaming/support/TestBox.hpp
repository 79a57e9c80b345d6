/*
 * Gives layout tests a container that keeps its geometry in plain fields and remembers the last
 * values that a layout pass handed to it. NaN in a setter means that this axis is left alone, and
 * a size that was never set falls back to the natural one. Setting a size lays out the children
 * again, so a change at the top travels down the tree. Children are held by shared pointers, and a
 * child that is a TestBox points back to its parent to find the layout context.
 */
#pragma once

#include "gaming/components/IVisualContainer.hpp"
#include "gaming/components/LayoutElement.hpp"
#include "gaming/layouts/BasicLayoutContext.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace gaming::test_support {

// A plain layout container with a natural size, recording what the layout pass applies.
class TestBox : public LayoutElement, public IVisualContainer {
public:
    explicit TestBox(double naturalWidth = 0, double naturalHeight = 0)
        : naturalWidth_(naturalWidth), naturalHeight_(naturalHeight) {}

    // Returns a reference, so a box without a parent has to answer with the long-lived
    // NO_LAYOUT_CONTEXT and not with a temporary.
    const std::shared_ptr<ILayoutContext>& parentContext() const override {
        return parent_ ? parent_->layoutContext() : NO_LAYOUT_CONTEXT;
    }
    double x() const override { return x_; }
    double y() const override { return y_; }
    // A box made with (50, 30) and then given setActualSize(80, NaN) reports 80 by 30.
    double width() const override { return std::isnan(width_) ? naturalWidth_ : width_; }
    double height() const override { return std::isnan(height_) ? naturalHeight_ : height_; }
    double pivotX() const override { return pivotX_; }
    double pivotY() const override { return pivotY_; }
    double rotation() const override { return rotation_; }
    void setRotation(double radians) override { rotation_ = radians; }

    void setActualPosition(double x, double y) override {
        // Keeps the values as they came, NaN included, so a test can tell an axis left out from
        // one set to its old value.
        lastPosition = {x, y};
        if (!std::isnan(x)) x_ = x;
        if (!std::isnan(y)) y_ = y;
    }
    void setActualSize(double w, double h) override {
        lastSize = {w, h};
        // Notes whether the rotation was zero at the moment the size arrived, which the final
        // state could not show.
        sizeSeenUnrotated = rotation_ == 0;
        if (!std::isnan(w)) width_ = w;
        if (!std::isnan(h)) height_ = h;
        // With NaN on both axes nothing has changed, so the children are not laid out again.
        if (!std::isnan(w) || !std::isnan(h)) layoutChildren();
    }
    void setActualPivots(double px, double py) override {
        lastPivots = {px, py};
        if (!std::isnan(px)) pivotX_ = px;
        if (!std::isnan(py)) pivotY_ = py;
    }

    const std::shared_ptr<ILayoutContext>& layoutContext() override {
        // Built on first use. Setting a null context therefore makes the next call create a new
        // one.
        if (!context_) context_ = std::make_shared<BasicLayoutContext>(this);
        return context_;
    }
    void setLayoutContext(std::shared_ptr<ILayoutContext> context) override { context_ = std::move(context); }
    void layoutChildren() override {
        // Walks the vector directly, so a child must not add or remove elements here while it is
        // being laid out.
        for (const auto& child : children_) child->layout();
    }
    void addElement(const std::shared_ptr<IVisualElement>& element, const Layouts& layouts = {}) override {
        addElementAt(element, children_.size(), layouts);
    }
    void addElementAt(const std::shared_ptr<IVisualElement>& element, std::size_t index,
                      const Layouts& layouts = {}) override {
        // An index past the end appends: with two children, index 5 becomes 2.
        children_.insert(children_.begin() + std::min(index, children_.size()), element);
        // Has to come before the layout call below, because the element finds its context through
        // parent_.
        if (auto box = std::dynamic_pointer_cast<TestBox>(element)) box->parent_ = this;
        if (!layouts.empty()) element->addLayout(layouts);
        element->layout();
    }
    std::shared_ptr<IVisualElement> removeElement(const std::shared_ptr<IVisualElement>& element) override {
        std::erase(children_, element);
        return element;
    }
    std::shared_ptr<IVisualElement> removeElementAt(std::size_t index) override {
        // Takes its own reference before the erase. Unlike insertion, at() throws when the index
        // is out of range.
        auto element = children_.at(index);
        children_.erase(children_.begin() + index);
        return element;
    }
    std::size_t numChildren() const override { return children_.size(); }

    struct Pair {
        double a = 0, b = 0;
    };
    Pair lastPosition, lastSize, lastPivots;
    bool sizeSeenUnrotated = false;

private:
    // Not owning: the parent owns its children, and a shared pointer back would form a cycle.
    TestBox* parent_ = nullptr;
    std::shared_ptr<ILayoutContext> context_;
    std::vector<std::shared_ptr<IVisualElement>> children_;
    double naturalWidth_, naturalHeight_;
    double x_ = 0, y_ = 0;
    double width_ = std::nan(""), height_ = std::nan("");
    double pivotX_ = 0, pivotY_ = 0;
    double rotation_ = 0;
};

}  // namespace gaming::test_support
