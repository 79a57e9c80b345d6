/*
 * Declares an effect that tweens a single property chosen by name, from an optional start value to
 * an end value.
 */
#pragma once

#include "gaming/effects/AnimationBase.hpp"

#include <limits>
#include <string>

namespace gaming {

// Any one named numeric property of the target.
class Animate : public AnimationBase {
public:
    explicit Animate(AnimationTarget target = nullptr, double duration = NONE, std::string property = "",
                     double toValue = NONE, double fromValue = NONE)
        : AnimationBase(std::move(target), duration),
          property(std::move(property)),
          toValue(toValue),
          fromValue(fromValue) {}
    // Read again at each play, so one object can move another property next time.
    std::string property;
    double toValue;
    // With NaN the tween starts from whatever value the property has.
    double fromValue;

protected:
    void applyFromValues() override;
    void applyToValues() override;
    void registerProperties(platform::Tween& tween) override;
};

}  // namespace gaming
