#include "platform/core/WorkerPool.hpp"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace platform {

namespace {
constexpr unsigned MAX_WORKERS = 4;
// How much lower than the main thread the workers run: enough that a frame's work preempts
// theirs on a core they share.
constexpr int WORKER_NICENESS = 10;

// The cores this process may run on: fewer than the machine has when it is pinned to some.
unsigned usableCores() {
#ifdef __linux__
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof(cores), &cores) == 0) return unsigned(CPU_COUNT(&cores));
#endif
    return std::thread::hardware_concurrency();
}

// Lowers the calling thread's priority below that of the thread that made the pool.
void yieldToTheMainThread([[maybe_unused]] int makersNiceness) {
#ifdef __linux__
    // On Linux a nice value belongs to the thread, not the process.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), std::min(makersNiceness + WORKER_NICENESS, 19));
#endif
}

int callingThreadsNiceness() {
#ifdef __linux__
    return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
#else
    return 0;
#endif
}
}  // namespace

WorkerPool& WorkerPool::shared() {
    static WorkerPool pool(workersFor(usableCores()));
    return pool;
}

unsigned WorkerPool::workersFor(unsigned cores) { return std::clamp(cores, 1u, MAX_WORKERS); }

WorkerPool::WorkerPool(unsigned threads) {
    const int niceness = callingThreadsNiceness();
    for (unsigned i = 0; i < std::max(threads, 1u); ++i)
        threads_.emplace_back([this, niceness] {
            yieldToTheMainThread(niceness);
            work();
        });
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
