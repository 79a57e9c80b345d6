/*
 * Hands the property named at run time, with its from or to value, to the effect_values helpers,
 * which skip a NaN value.
 */
#include "gaming/effects/Animate.hpp"

#include "gaming/effects/EffectValues.hpp"

namespace gaming {

void Animate::applyFromValues() { effect_values::apply(target(), {property.c_str()}, fromValue); }
void Animate::applyToValues() { effect_values::apply(target(), {property.c_str()}, toValue); }
void Animate::registerProperties(platform::Tween& tween) { effect_values::animate(tween, {property.c_str()}, toValue); }

}  // namespace gaming
