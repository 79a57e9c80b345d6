/*
 * Declares an animation that drives two scale properties from a single start and end number.
 */
#pragma once

#include "gaming/effects/AnimationBase.hpp"

#include <limits>
#include <string>

namespace gaming {

// Both scales together.
class Scale : public AnimationBase {
public:
    // The end value comes before the start value: Scale(t, 200, 1.5, 1) runs from 1 to 1.5.
    explicit Scale(AnimationTarget target = nullptr, double duration = NONE, double toScale = NONE,
                   double fromScale = NONE)
        : AnimationBase(std::move(target), duration), toScale(toScale), fromScale(fromScale) {}
    double toScale;
    double fromScale;

protected:
    void applyFromValues() override;
    void applyToValues() override;
    void registerProperties(platform::Tween& tween) override;
};

}  // namespace gaming
