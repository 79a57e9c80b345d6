#pragma once

namespace gaming {

// The scratch values of one layout pass, each with a flag telling whether the pass wrote it.
class LayoutTarget {
public:
    void reset(double x, double y, double width, double height, double pivotX, double pivotY) {
        x_ = {x, false};
        y_ = {y, false};
        width_ = {width, false};
        height_ = {height, false};
        pivotX_ = {pivotX, false};
        pivotY_ = {pivotY, false};
    }

    double x() const { return x_.value; }
    double y() const { return y_.value; }
    double width() const { return width_.value; }
    double height() const { return height_.value; }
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
};

}  // namespace gaming
