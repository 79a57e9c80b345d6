#pragma once

#include "platform/animation/Animatable.hpp"

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

namespace platform {

class DelayedCall;

// Advances tweens, delayed calls, per-tick objects and other clocks. A clock added to another
// runs with it; taking it off freezes everything on it. A large step is split at every moment
// something is due inside it, so those moments happen in time order.
class AnimationClock : public IAnimatable {
public:
    AnimationClock() = default;
    AnimationClock(const AnimationClock&) = delete;
    AnimationClock& operator=(const AnimationClock&) = delete;

    // Adding an object already on the clock, or removing one that is not, does nothing.
    void add(std::shared_ptr<IAnimatable> object);
    void remove(const IAnimatable* object);
    bool contains(const IAnimatable* object) const { return members_.count(object) != 0; }
    std::size_t size() const { return members_.size(); }
    // Empties the clock at once.
    void purge();

    // Runs `fn` after `seconds`; `repeatCount` 0 repeats without end.
    std::shared_ptr<DelayedCall> delayCall(std::function<void()> fn, double seconds, int repeatCount = 1);

    void advanceTime(double seconds) override;
    double secondsToNextEvent() const override;
    double elapsedTime() const { return elapsed_; }

private:
    void advanceMembers(double seconds);
    void compact();

    std::vector<std::shared_ptr<IAnimatable>> objects_;
    std::unordered_set<const IAnimatable*> members_;
    double elapsed_ = 0;
    bool hasHoles_ = false;
};

// A call after a delay in seconds, optionally repeated.
class DelayedCall : public IAnimatable {
public:
    DelayedCall(std::function<void()> fn, double seconds, int repeatCount = 1);
    void advanceTime(double seconds) override;
    double secondsToNextEvent() const override;
    bool isFinished() const override { return finished_; }
    // Starts counting again from zero (with the same call and delay).
    void reset(double seconds);
    int repeatCount() const { return repeatCount_; }
    double currentTime() const { return currentTime_; }
    double totalTime() const { return totalTime_; }

private:
    std::function<void()> fn_;
    double totalTime_;
    double currentTime_ = 0;
    int repeatCount_;
    bool finished_ = false;
};

}  // namespace platform
