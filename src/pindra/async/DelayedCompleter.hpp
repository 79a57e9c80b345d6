#pragma once

#include "pindra/async/Completer.hpp"

#include <memory>

namespace platform {
class AnimationClock;
}

namespace pindra {

// Completes, with no value, `delay` seconds after it was made: as a delayed call on the animation
// clock it was given (so the wait follows that clock's pauses and speed), otherwise on a real-time
// timer. The pending call keeps it alive.
class DelayedCompleter : public Completer, public std::enable_shared_from_this<DelayedCompleter> {
public:
    static std::shared_ptr<DelayedCompleter> create(double delay,
                                                    std::shared_ptr<platform::AnimationClock> clock = nullptr);

    double delay() const { return delay_; }
    // The clock given, or the global animation clock when none was.
    std::shared_ptr<platform::AnimationClock> clock() const { return clock_.lock(); }

private:
    DelayedCompleter(double delay, std::shared_ptr<platform::AnimationClock> clock);
    void start(std::shared_ptr<platform::AnimationClock> givenClock);

    double delay_;
    // Weak: the clock holds the pending call, which holds this completer.
    std::weak_ptr<platform::AnimationClock> clock_;
};

}  // namespace pindra
