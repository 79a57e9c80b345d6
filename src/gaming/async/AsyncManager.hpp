#pragma once

#include "gaming/async/AsyncFunction.hpp"

#include <cstdint>
#include <deque>
#include <memory>

namespace platform {
class Timer;
}

namespace gaming {

// The queue of deferred calls, worked off one call per 10-ms tick. Calls queued while a queued
// call runs go to the front, in the order they were queued: the queue runs depth first.
class AsyncManager {
public:
    static constexpr double TICK_MS = 10;
    static constexpr std::int64_t TICK_COUNT = 2147483647;

    AsyncManager();
    ~AsyncManager();
    AsyncManager(const AsyncManager&) = delete;
    AsyncManager& operator=(const AsyncManager&) = delete;

    // The process-wide queue.
    static std::shared_ptr<AsyncManager> getInstance();

    void add(AsyncFunction call);
    void start();
    void stop();
    // Runs the whole queue now, including calls queued meanwhile; leaves the timer stopped.
    void flush();

    bool started() const { return started_; }
    std::size_t size() const { return queue_.size(); }

private:
    void tick();
    void timerComplete();
    void runFirst();

    std::deque<AsyncFunction> queue_;
    std::shared_ptr<platform::Timer> timer_;
    bool started_ = false;
    std::ptrdiff_t insertPosition_ = -1;
};

}  // namespace gaming
