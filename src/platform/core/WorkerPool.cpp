#include "platform/core/WorkerPool.hpp"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

namespace platform {

namespace {
constexpr unsigned MAX_WORKERS = 4;

// The cores this process may run on: fewer than the machine has when it is pinned to some, and
// then more workers would only take the main thread's core away from it.
unsigned usableCores() {
#ifdef __linux__
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof(cores), &cores) == 0) return unsigned(CPU_COUNT(&cores));
#endif
    return std::thread::hardware_concurrency();
}
}  // namespace

WorkerPool& WorkerPool::shared() {
    static WorkerPool pool(std::clamp(usableCores(), 2u, MAX_WORKERS + 1) - 1);
    return pool;
}

WorkerPool::WorkerPool(unsigned threads) {
    for (unsigned i = 0; i < std::max(threads, 1u); ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, with nothing left to do
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

}  // namespace platform
