#pragma once

#include "gaming/effects/AnimationBase.hpp"

#include <limits>
#include <string>

namespace gaming {

// The from and to values are public fields; NaN means "not given". A value not given is neither
// applied nor forced, so the target keeps what it has.
class Fade : public AnimationBase {
public:
    explicit Fade(AnimationTarget target = nullptr, double duration = NONE, double toAlpha = NONE,
                  double fromAlpha = NONE)
        : AnimationBase(std::move(target), duration), toAlpha(toAlpha), fromAlpha(fromAlpha) {}
    double toAlpha;
    double fromAlpha;

protected:
    void applyFromValues() override;
    void applyToValues() override;
    void registerProperties(platform::Tween& tween) override;
};

}  // namespace gaming
