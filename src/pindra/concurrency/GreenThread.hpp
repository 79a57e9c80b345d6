#pragma once

#include "pindra/concurrency/Task.hpp"
#include "platform/core/LifeToken.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {
class Timer;
}

namespace pindra {

// Runs queued tasks one at a time on the event thread: each tick of a fast 1-ms timer starts the
// first task in the queue, whatever it costs, so a series of expensive steps is spread over
// successive ticks. The timer ticks once per elapsed millisecond (within the frame's budget in
// real time), so a frame starts several tasks. The thread does not wait for a task's returned
// future before starting the next task: asynchronous tasks (drawing on the worker pool) overlap.
class GreenThread {
public:
    GreenThread() = default;
    ~GreenThread();
    GreenThread(const GreenThread&) = delete;
    GreenThread& operator=(const GreenThread&) = delete;

    // Queues `function(arguments...)` and returns a future that completes, with no value, when the
    // task has finished: at once after the call, or when the future the call returned completes.
    template <class Function, class... Args>
    FuturePtr schedule(Function&& function, Args&&... arguments) {
        auto call = std::bind_front(std::forward<Function>(function), std::forward<Args>(arguments)...);
        if constexpr (std::is_void_v<std::invoke_result_t<decltype(call)&>>) {
            return enqueue(std::make_shared<Task>([call = std::move(call)]() mutable -> FuturePtr {
                call();
                return nullptr;
            }));
        } else {
            return enqueue(std::make_shared<Task>(std::move(call)));
        }
    }

    void pause();
    void resume();
    bool running() const;
    bool isComplete() const { return queue_.empty(); }

private:
    FuturePtr enqueue(std::shared_ptr<Task> task);
    void tick();
    void taskFinished(const std::shared_ptr<Task>& task);

    std::deque<std::shared_ptr<Task>> queue_;
    // Weak: a running timer is held by the runtime, so a timer left behind by a runtime that has
    // ended is gone and the next `resume` makes one on the current runtime.
    std::weak_ptr<platform::Timer> timer_;
    platform::LifeToken life_;
};

namespace internal {
// The process's two threads: every texture bundle and atlas loader queues on the first, every
// audio bundle on the second.
GreenThread& textureThread();
GreenThread& audioThread();
}  // namespace internal

}  // namespace pindra
