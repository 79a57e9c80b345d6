#pragma once

#include "gaming/components/IVisualElement.hpp"

namespace gaming {

// The size an element had when its layout pass began. Measuring costs more than most records, and
// most passes write the size without reading it, so it may be measured on the first read instead,
// which gives the same numbers as long as nothing changes the element before then.
class PassSize {
public:
    // Measures at the first read.
    void beginLazily(const IVisualElement& element) {
        element_ = &element;
        measured_ = false;
    }
    // Measures now.
    void begin(const IVisualElement& element) {
        element_ = &element;
        size_ = element.size();
        measured_ = true;
    }
    const ElementSize& get() const {
        if (!measured_) {
            size_ = element_->size();
            measured_ = true;
        }
        return size_;
    }

private:
    const IVisualElement* element_ = nullptr;
    mutable ElementSize size_;
    mutable bool measured_ = false;
};

// The scratch values of one layout pass, each with a flag telling whether the pass wrote it. The
// width and height not yet written are the element's, as the pass began.
class LayoutTarget {
public:
    void reset(double x, double y, const PassSize& size, double pivotX, double pivotY) {
        x_ = {x, false};
        y_ = {y, false};
        size_ = &size;
        width_ = {0, false};
        height_ = {0, false};
        pivotX_ = {pivotX, false};
        pivotY_ = {pivotY, false};
    }

    double x() const { return x_.value; }
    double y() const { return y_.value; }
    double width() const { return width_.changed ? width_.value : size_->get().width; }
    double height() const { return height_.changed ? height_.value : size_->get().height; }
    double pivotX() const { return pivotX_.value; }
    double pivotY() const { return pivotY_.value; }

    void setX(double value) { x_ = {value, true}; }
    void setY(double value) { y_ = {value, true}; }
    void setWidth(double value) { width_ = {value, true}; }
    void setHeight(double value) { height_ = {value, true}; }
    void setPivotX(double value) { pivotX_ = {value, true}; }
    void setPivotY(double value) { pivotY_ = {value, true}; }

    bool xChanged() const { return x_.changed; }
    bool yChanged() const { return y_.changed; }
    bool widthChanged() const { return width_.changed; }
    bool heightChanged() const { return height_.changed; }
    bool pivotXChanged() const { return pivotX_.changed; }
    bool pivotYChanged() const { return pivotY_.changed; }

private:
    struct Slot {
        double value = 0;
        bool changed = false;
    };
    Slot x_, y_, width_, height_, pivotX_, pivotY_;
    const PassSize* size_ = nullptr;
};

}  // namespace gaming
