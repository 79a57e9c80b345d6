/*
 * Applies and tweens the target's alpha through the effect_values helpers, which do nothing for a
 * value left at NaN.
 */
#include "gaming/effects/Fade.hpp"

#include "gaming/effects/EffectValues.hpp"

namespace gaming {

void Fade::applyFromValues() { effect_values::apply(target(), {"alpha"}, fromAlpha); }
void Fade::applyToValues() { effect_values::apply(target(), {"alpha"}, toAlpha); }
void Fade::registerProperties(platform::Tween& tween) { effect_values::animate(tween, {"alpha"}, toAlpha); }

}  // namespace gaming
