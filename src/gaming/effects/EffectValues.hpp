#pragma once

#include "gaming/effects/IAnimation.hpp"

#include "platform/animation/Tween.hpp"

#include <cmath>
#include <initializer_list>

namespace gaming::effect_values {

// Sets each named property to `value` when there is a target and the value is given.
inline void apply(const AnimationTarget& target, std::initializer_list<const char*> names, double value) {
    if (!target || std::isnan(value)) return;
    for (const char* name : names) target->setProperty(name, value);
}

// Registers the properties with the tween when the end value is given.
inline void animate(platform::Tween& tween, std::initializer_list<const char*> names, double value) {
    if (std::isnan(value)) return;
    for (const char* name : names) tween.animate(name, value);
}

}  // namespace gaming::effect_values
