#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// A few threads of the process for CPU work that touches nothing shared (rasterising one drawing
// with its own librsvg handle, decoding one sound). Jobs start in the order they were handed in;
// what they hand back reaches the main thread through `Runtime::runOffThread`. The threads run at
// a lower priority than the thread that made the pool, so a frame takes its core back from them.
class WorkerPool {
public:
    // The process's pool, of `workersFor` the cores the process may run on.
    static WorkerPool& shared();
    // One thread per core, at least one, at most four: the main thread sleeps through most of a
    // frame, so its core is a worker's meanwhile.
    static unsigned workersFor(unsigned cores);

    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void submit(std::function<void()> job);
    unsigned threads() const { return unsigned(threads_.size()); }

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace platform
