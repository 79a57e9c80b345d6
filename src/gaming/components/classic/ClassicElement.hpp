#pragma once

#include "gaming/components/DisplayElement.hpp"

#include <cmath>
#include <stdexcept>

namespace gaming {

// A display object of the classic layer as a layout element: placed by its records only, and
// without pivots. `Display` is the platform object it is (a container, a drawing).
template <class Display>
class ClassicElement : public DisplayElement<Display> {
public:
    static constexpr const char* NO_PIVOTS = "Stage based components don't support pivots.";

    using DisplayElement<Display>::DisplayElement;

    double pivotX() const override { return 0; }
    double pivotY() const override { return 0; }
    void setActualPivots(double pivotX, double pivotY) override {
        if (!std::isnan(pivotX) || !std::isnan(pivotY)) throw std::logic_error(NO_PIVOTS);
    }
};

}  // namespace gaming
