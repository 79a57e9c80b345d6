/*
 * Drains a task queue from a fast timer: enqueue starts the timer, each tick takes one task, and
 * an empty queue stops it. A task's own future completes when its call returns, or when the future
 * that call returned completes.
 */
#include "pindra/concurrency/GreenThread.hpp"

#include "platform/core/Timer.hpp"

namespace pindra {

namespace {
constexpr double TICK_INTERVAL_MS = 1;
}

// The timer's callback holds a bare this, and a running timer would outlive the thread.
GreenThread::~GreenThread() { pause(); }

FuturePtr GreenThread::enqueue(std::shared_ptr<Task> task) {
    FuturePtr future = task->future();
    queue_.push_back(std::move(task));
    resume();
    return future;
}

void GreenThread::pause() {
    if (auto timer = timer_.lock()) timer->stop();
}

void GreenThread::resume() {
    if (running()) return;
    auto timer = platform::Timer::createFast(TICK_INTERVAL_MS);
    timer->onTick = [this] { tick(); };
    // Started before the local pointer goes out of scope: timer_ is weak, and the runtime holds
    // only a running timer.
    timer->start();
    timer_ = timer;
}

bool GreenThread::running() const {
    const auto timer = timer_.lock();
    return timer && timer->running();
}

void GreenThread::tick() {
    if (queue_.empty()) {
        pause();
        return;
    }
    std::shared_ptr<Task> task = std::move(queue_.front());
    queue_.pop_front();
    if (FuturePtr started = task->proceed()) {
        // Capturing the task keeps it until its future completes. If the thread is gone by then,
        // the task still completes for those waiting, but the queue is not touched.
        started->then([this, task, alive = life_.watch()] {
            if (alive.expired()) {
                task->complete();
            } else {
                taskFinished(task);
            }
        });
    } else {
        taskFinished(task);
    }
}

void GreenThread::taskFinished(const std::shared_ptr<Task>& task) {
    task->complete();
    if (queue_.empty()) {
        pause();
    } else {
        resume();
    }
}

namespace internal {
GreenThread& textureThread() {
    static GreenThread thread;
    return thread;
}

GreenThread& audioThread() {
    static GreenThread thread;
    return thread;
}
}  // namespace internal

}  // namespace pindra
