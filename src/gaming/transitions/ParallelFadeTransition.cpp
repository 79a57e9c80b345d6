/*
 * Supplies the two fades of a cross-fade and puts the screens' alpha back once the base class has
 * completed the play.
 */
#include "gaming/transitions/ParallelFadeTransition.hpp"

#include "gaming/components/Sprite.hpp"
#include "gaming/effects/Fade.hpp"

namespace gaming {

namespace {
// The target alpha comes first: linearFade(0, 1) runs from 1 down to 0. The fade has no screen
// yet; aimAnimations() sets one.
std::shared_ptr<Fade> linearFade(double toAlpha, double fromAlpha) {
    auto fade = std::make_shared<Fade>(nullptr, AnimationBase::NONE, toAlpha, fromAlpha);
    fade->setTransition("linear");
    return fade;
}
}  // namespace

ParallelFadeTransition::ParallelFadeTransition(std::string trigger, std::string fromState, std::string toState)
    : ParallelTransition(std::move(trigger), std::move(fromState), std::move(toState), linearFade(0, 1),
                         linearFade(1, 0)) {}

void ParallelFadeTransition::complete() {
    // The callback may start another play; these are the screens of this one.
    const auto fromScreen = screenOf(from());
    const auto toScreen = screenOf(to());
    ParallelTransition::complete();
    // Either screen may be none. The one that left is reset too, or it would still be at alpha 0
    // when shown again.
    for (const auto& screen : {fromScreen, toScreen}) {
        if (screen) screen->setAlpha(1);
    }
}

}  // namespace gaming
