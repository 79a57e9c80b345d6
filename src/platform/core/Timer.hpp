#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class Runtime;

// A timer of the runtime in milliseconds. Ticks are checked at the start of each frame and a
// timer ticks at most once per frame; intervals missed meanwhile are dropped, not replayed. A
// repeat count of 0 repeats without end.
//
// A fast timer repeats without end and ticks once per interval that elapsed since its last tick,
// so a 1-ms timer ticks about 16 times in a frame at 60 fps. In real time the ticks of a frame stop
// when the frame's budget for them is spent (the rest are dropped); a replay repeats the count.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    static std::shared_ptr<Timer> create(double delayMs, std::int64_t repeatCount = 0);
    static std::shared_ptr<Timer> createFast(double intervalMs);

    void start();
    void stop();
    // Stops and sets the count of ticks back to 0.
    void reset();

    bool running() const { return running_; }
    double delay() const { return delayMs_; }
    void setDelay(double delayMs);
    std::int64_t repeatCount() const { return repeatCount_; }
    void setRepeatCount(std::int64_t count) { repeatCount_ = count; }
    std::int64_t currentCount() const { return count_; }
    bool fast() const { return fast_; }

    // Called on every tick, then on the last one also `onComplete` (after which the timer is stopped).
    std::function<void()> onTick;
    std::function<void()> onComplete;

private:
    friend class Runtime;
    Timer(double delayMs, std::int64_t repeatCount) : delayMs_(delayMs), repeatCount_(repeatCount) {}
    void fire(double nowMs);
    // The ticks still due by `nowMs` are dropped; the next one is an interval away.
    void dropMissedTicks(double nowMs);

    double delayMs_;
    std::int64_t repeatCount_;
    std::int64_t count_ = 0;
    bool running_ = false;
    bool fast_ = false;
    double dueMs_ = 0;
    std::uint64_t generation_ = 0;  // invalidates schedule entries of an earlier start
};

// Starts a one-shot timer; the returned timer may be stopped before it fires.
std::shared_ptr<Timer> setTimeout(double delayMs, std::function<void()> fn);

}  // namespace platform
