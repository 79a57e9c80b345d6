/*
 * Keeps a timer's own state and leaves the waiting to the runtime: start puts an entry in its
 * schedule, the runtime calls fire when that is due, and fire schedules the next tick. Each start
 * or stop raises generation_, which voids entries made before it.
 */
#include "platform/core/Timer.hpp"

#include "platform/core/Runtime.hpp"

namespace platform {

std::shared_ptr<Timer> Timer::create(double delayMs, std::int64_t repeatCount) {
    return std::shared_ptr<Timer>(new Timer(delayMs, repeatCount));
}

std::shared_ptr<Timer> Timer::createFast(double intervalMs) {
    auto timer = create(intervalMs, 0);
    timer->fast_ = true;
    return timer;
}

void Timer::start() {
    if (running_) return;
    running_ = true;
    ++generation_;
    dueMs_ = Runtime::current().msSinceLaunch() + delayMs_;
    Runtime::current().schedule(shared_from_this());
}

void Timer::stop() {
    if (!running_) return;
    running_ = false;
    ++generation_;
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::setDelay(double delayMs) {
    delayMs_ = delayMs;
    // A running timer waits the whole new delay from now; its tick count is kept.
    if (running_) {
        stop();
        start();
    }
}

void Timer::fire(double nowMs) {
    ++count_;
    auto self = shared_from_this();
    const std::uint64_t generation = generation_;
    if (onTick) onTick();
    if (generation != generation_ || !running_) return;  // stopped or restarted by its own tick
    if (repeatCount_ > 0 && count_ >= repeatCount_) {
        stop();
        if (onComplete) onComplete();
        return;
    }
    // Counts from the due time, so late frames add no drift: due at 100 with a delay of 100 and
    // fired at 108, it is next due at 200. Fired at 250, an ordinary timer skips to 350.
    dueMs_ += delayMs_;
    // A fast timer catches up with the intervals that elapsed; the runtime fires it again.
    if (!fast_ && dueMs_ <= nowMs) dueMs_ = nowMs + delayMs_;
    Runtime::current().schedule(self);
}

void Timer::dropMissedTicks(double nowMs) {
    ++generation_;
    dueMs_ = nowMs + delayMs_;
    Runtime::current().schedule(shared_from_this());
}

std::shared_ptr<Timer> setTimeout(double delayMs, std::function<void()> fn) {
    auto timer = Timer::create(delayMs, 1);
    timer->onTick = std::move(fn);
    timer->start();
    // The caller may drop the pointer: the schedule keeps a running timer alive.
    return timer;
}

}  // namespace platform
