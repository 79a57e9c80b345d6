/*
 * Starts one timed call, on a clock or a timer, that completes the future.
 */
#include "pindra/async/DelayedCompleter.hpp"

#include "platform/animation/AnimationClock.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/core/Timer.hpp"

namespace pindra {

std::shared_ptr<DelayedCompleter> DelayedCompleter::create(double delay,
                                                           std::shared_ptr<platform::AnimationClock> clock) {
    // Done in two steps because start() uses shared_from_this(), which needs a shared owner, and
    // there is none yet inside the constructor.
    std::shared_ptr<DelayedCompleter> completer(new DelayedCompleter(delay, clock));
    completer->start(std::move(clock));
    return completer;
}

DelayedCompleter::DelayedCompleter(double delay, std::shared_ptr<platform::AnimationClock> clock)
    : delay_(delay), clock_(clock ? clock : platform::Runtime::current().globalClockPtr()) {}

// Takes the clock as it was given, since clock_ falls back to the global one and no longer tells
// the two cases apart.
void DelayedCompleter::start(std::shared_ptr<platform::AnimationClock> givenClock) {
    auto fire = [self = shared_from_this()] { self->complete(); };
    if (givenClock) {
        givenClock->delayCall(std::move(fire), delay_);
    } else {
        // Seconds to milliseconds: a delay of 0.25 becomes 250.
        platform::setTimeout(delay_ * 1000.0, std::move(fire));
    }
}

}  // namespace pindra
