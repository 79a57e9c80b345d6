/*
 * Resolves the clock an animation runs on, looking up the global one at each call when none is
 * assigned, and runs or clears the completion callback.
 */
#include "gaming/effects/IAnimation.hpp"

#include "platform/core/Runtime.hpp"

namespace gaming {

std::shared_ptr<platform::AnimationClock> AnimationSettings::clock() const {
    return clock_ ? clock_ : platform::Runtime::current().globalClockPtr();
}

void AnimationSettings::callComplete() const {
    if (!completeCallback_) return;
    const CompleteCallback callback = completeCallback_;
    const CompleteArgs args = completeArgs_;
    callback(args);
}

// A callComplete() in progress is unaffected, because it works on copies.
void AnimationSettings::forgetCallbackAndTarget() {
    completeCallback_ = nullptr;
    completeArgs_.clear();
    target_.reset();
}

}  // namespace gaming
