/*
 * Writes one number to both scaleX and scaleY, either at once for the start and end states or
 * through the tween.
 */
#include "gaming/effects/Scale.hpp"

#include "gaming/effects/EffectValues.hpp"

namespace gaming {

void Scale::applyFromValues() { effect_values::apply(target(), {"scaleX", "scaleY"}, fromScale); }
void Scale::applyToValues() { effect_values::apply(target(), {"scaleX", "scaleY"}, toScale); }
void Scale::registerProperties(platform::Tween& tween) { effect_values::animate(tween, {"scaleX", "scaleY"}, toScale); }

}  // namespace gaming
