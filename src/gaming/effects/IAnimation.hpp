/*
 * Defines the contract that single effects and groups share, and the settings storage both build
 * on. A caller sets the target, timing, easing and callback, then drives the animation through
 * play, pause, resume, stop and end. AnimationSettings only holds those values and leaves the
 * playing to its subclasses. Since a group reaches its members through IAnimation alone, it can
 * hold effects and other groups alike.
 */
#pragma once

#include "platform/animation/Animatable.hpp"
#include "platform/animation/AnimationClock.hpp"

#include <any>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gaming {

using AnimationTarget = std::shared_ptr<platform::PropertyTarget>;
using CompleteArgs = std::vector<std::any>;
using CompleteCallback = std::function<void(const CompleteArgs&)>;

// What every effect and every group offers. Durations and delays are in milliseconds; NaN means
// unset. A transition is an easing name; none (or empty) plays as "linear".
class IAnimation {
public:
    virtual ~IAnimation() = default;

    virtual void play() = 0;
    // A single effect keeps its tween here, so resume() continues it instead of starting over.
    virtual void pause() = 0;
    virtual void resume() = 0;
    // In a single effect this discards the running tween, leaves the properties as they are and
    // makes no completion call.
    virtual void stop() = 0;
    // In a single effect this jumps to the end values and then runs the completion callback.
    virtual void end() = 0;
    // Stops the animation, then lets go of its callback, arguments and target; the callback is not
    // called.
    virtual void dispose() = 0;

    // Null when none was given; a group lends its own target to such a member.
    virtual AnimationTarget target() const = 0;
    virtual void setTarget(AnimationTarget target) = 0;
    virtual double duration() const = 0;
    virtual void setDuration(double ms) = 0;
    virtual double delay() const = 0;
    virtual void setDelay(double ms) = 0;
    // A looping effect starts again at each completion without running its completion callback.
    virtual bool loop() const = 0;
    virtual void setLoop(bool loop) = 0;
    virtual const CompleteCallback& completeCallback() const = 0;
    // A group sets its own callback on a member it prepares, which replaces one set there earlier.
    virtual void setCompleteCallback(CompleteCallback callback) = 0;
    virtual const CompleteArgs& completeArgs() const = 0;
    virtual void setCompleteArgs(CompleteArgs args) = 0;
    virtual const std::optional<std::string>& transition() const = 0;
    virtual void setTransition(std::optional<std::string> easing) = 0;
    // A single effect checks this after its completion callback has run, so the callback can still
    // change it.
    virtual bool disposeOnComplete() const = 0;
    virtual void setDisposeOnComplete(bool dispose) = 0;
    // The assigned clock, or else the global one.
    virtual std::shared_ptr<platform::AnimationClock> clock() const = 0;
    virtual void setClock(std::shared_ptr<platform::AnimationClock> clock) = 0;
    // Tells a group whether to hand over its own clock; clock() cannot show this, because it falls
    // back to the global one.
    virtual bool isDefaultClock() const = 0;
    virtual bool isPlaying() const = 0;
};

// The shared fields of effects and groups.
class AnimationSettings : public IAnimation {
public:
    AnimationTarget target() const override { return target_; }
    void setTarget(AnimationTarget target) override { target_ = std::move(target); }
    double duration() const override { return duration_; }
    void setDuration(double ms) override { duration_ = ms; }
    double delay() const override { return delay_; }
    void setDelay(double ms) override { delay_ = ms; }
    bool loop() const override { return loop_; }
    void setLoop(bool loop) override { loop_ = loop; }
    const CompleteCallback& completeCallback() const override { return completeCallback_; }
    void setCompleteCallback(CompleteCallback callback) override { completeCallback_ = std::move(callback); }
    // A callback without arguments, the common case.
    void onComplete(std::function<void()> fn) {
        // An empty function becomes a null callback. Wrapped instead, it would pass the check in
        // callComplete() and then throw std::bad_function_call.
        setCompleteCallback(fn ? CompleteCallback([fn = std::move(fn)](const CompleteArgs&) { fn(); }) : nullptr);
    }
    const CompleteArgs& completeArgs() const override { return completeArgs_; }
    void setCompleteArgs(CompleteArgs args) override { completeArgs_ = std::move(args); }
    const std::optional<std::string>& transition() const override { return transition_; }
    void setTransition(std::optional<std::string> easing) override { transition_ = std::move(easing); }
    bool disposeOnComplete() const override { return disposeOnComplete_; }
    void setDisposeOnComplete(bool dispose) override { disposeOnComplete_ = dispose; }
    std::shared_ptr<platform::AnimationClock> clock() const override;
    void setClock(std::shared_ptr<platform::AnimationClock> clock) override { clock_ = std::move(clock); }
    bool isDefaultClock() const override { return clock_ == nullptr; }

protected:
    AnimationSettings(AnimationTarget target, double duration) : target_(std::move(target)), duration_(duration) {}
    // Calls the completion callback (a copy: the callback may replace or dispose it).
    void callComplete() const;
    void forgetCallbackAndTarget();

private:
    // Shared ownership keeps the target alive until dispose() or another setTarget().
    AnimationTarget target_;
    double duration_;
    // Unset differs from 0: a group fills in its own delay for NaN, while a member set to 0 keeps
    // 0.
    double delay_ = std::numeric_limits<double>::quiet_NaN();
    bool loop_ = false;
    CompleteCallback completeCallback_;
    CompleteArgs completeArgs_;
    std::optional<std::string> transition_;
    bool disposeOnComplete_ = false;
    std::shared_ptr<platform::AnimationClock> clock_;
};

}  // namespace gaming
