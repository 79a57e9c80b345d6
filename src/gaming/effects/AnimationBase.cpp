/*
 * Runs one effect as a tween that is built anew for each play and added to the effect's clock.
 * When the tween completes, tweenCompleted() either starts the next round of a loop or reports
 * completion and goes idle. pause() takes the tween off the clock but keeps it for resume(), while
 * stop() discards it.
 */
#include "gaming/effects/AnimationBase.hpp"

#include <cmath>

namespace gaming {

namespace {
constexpr double DEFAULT_DURATION_MS = 1000;
}

AnimationBase::AnimationBase(AnimationTarget target, double duration)
    : AnimationSettings(std::move(target), duration) {}

AnimationBase::~AnimationBase() { dropTween(); }

void AnimationBase::startTween() {
    // The tween counts in seconds, so an unset duration gives 1000 / 1000.0 = 1 second.
    const double ms = std::isnan(playDuration()) ? DEFAULT_DURATION_MS : playDuration();
    const auto& easing = transition();
    tween_ = std::make_shared<platform::Tween>(tweenTarget(), ms / 1000.0,
                                               easing && !easing->empty() ? *easing : std::string("linear"));
    if (!std::isnan(delay())) tween_->setDelay(delay() / 1000.0);
    tween_->onComplete = [this, alive = life_.watch()] {
        if (!alive.expired()) tweenCompleted();
    };
    registerProperties(*tween_);
    // Remembered so that pause() and dropTween() reach the clock that holds this tween, even if
    // setClock() has been called since.
    tweenClock_ = clock();
    tweenClock_->add(tween_);
    ++playCount_;
    playing_ = true;
    paused_ = false;
}

void AnimationBase::dropTween() {
    if (tween_ && tweenClock_) tweenClock_->remove(tween_.get());
    tween_.reset();
    tweenClock_.reset();
}

void AnimationBase::play() {
    applyFromValues();
    if (playing_) stop();
    dropTween();  // a paused tween is abandoned too
    startTween();
}

void AnimationBase::tweenCompleted() {
    if (loop()) {
        applyFromValues();
        dropTween();
        startTween();
        return;
    }
    dropTween();
    // A replay from the callback raises playCount_, say from 3 to 4, and the mismatch below then
    // leaves playing_ true.
    const std::uint64_t play = playCount_;
    callComplete();
    if (disposeOnComplete()) dispose();
    // The callback may have played this effect again; then it stays playing.
    if (play == playCount_) playing_ = false;
}

void AnimationBase::pause() {
    if (!playing_) return;
    if (tweenClock_) tweenClock_->remove(tween_.get());
    playing_ = false;
    paused_ = true;
}

void AnimationBase::resume() {
    if (!paused_) return;
    if (tween_ && tweenClock_) tweenClock_->add(tween_);
    playing_ = true;
    paused_ = false;
}

void AnimationBase::stop() {
    if (!playing_) return;
    dropTween();
    playing_ = false;
    paused_ = false;
}

void AnimationBase::end() {
    // Forces the end values and reports completion even when nothing is playing, and does not
    // restart a loop.
    applyToValues();
    if (playing_) stop();
    callComplete();
}

void AnimationBase::dispose() {
    stop();
    // stop() returns early for a paused effect, so its kept tween is dropped here.
    dropTween();
    paused_ = false;
    forgetCallbackAndTarget();
}

}  // namespace gaming
