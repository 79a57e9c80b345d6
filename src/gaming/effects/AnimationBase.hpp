#pragma once

#include "gaming/effects/IAnimation.hpp"

#include "platform/animation/Tween.hpp"
#include "platform/core/LifeToken.hpp"

#include <cstdint>
#include <limits>
#include <memory>

namespace gaming {

// One effect: a tween of its target's properties, rebuilt at each play. Subclasses say which
// properties move (registerProperties), what a play applies first (applyFromValues) and what an
// end forces (applyToValues).
class AnimationBase : public AnimationSettings {
public:
    // An argument or value that was not given.
    static constexpr double NONE = std::numeric_limits<double>::quiet_NaN();

    AnimationBase(AnimationTarget target, double duration);
    ~AnimationBase() override;
    AnimationBase(const AnimationBase&) = delete;
    AnimationBase& operator=(const AnimationBase&) = delete;

    void play() override;
    void pause() override;
    void resume() override;
    void stop() override;
    void end() override;
    void dispose() override;
    bool isPlaying() const override { return playing_; }
    bool isPaused() const { return paused_; }

    // The running tween, or none; a per-update hook may be attached right after play().
    std::shared_ptr<platform::Tween> tween() const { return tween_; }

protected:
    virtual void applyFromValues() {}
    virtual void applyToValues() {}
    virtual void registerProperties(platform::Tween& tween) = 0;
    // What the tween moves; a subclass may animate itself instead of the target.
    virtual std::weak_ptr<platform::PropertyTarget> tweenTarget() const { return target(); }
    // The time the next tween runs, in ms (a subclass may derive it first).
    virtual double playDuration() { return duration(); }

private:
    void startTween();
    void dropTween();
    void tweenCompleted();

    std::shared_ptr<platform::Tween> tween_;
    std::shared_ptr<platform::AnimationClock> tweenClock_;
    bool playing_ = false;
    bool paused_ = false;
    std::uint64_t playCount_ = 0;
    platform::LifeToken life_;
};

}  // namespace gaming
