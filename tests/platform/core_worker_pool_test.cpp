/*
 * Checks how many workers a pool takes, that its jobs run in order on other threads and, on Linux,
 * that those threads run at a lower priority.
 */
#include "platform/core/WorkerPool.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <future>
#include <thread>
#include <utility>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

TEST(WorkerPool, TakesAThreadPerCoreUpToFour) {
    // The standard library may report 0 cores when it does not know the number, and that still has
    // to give one worker.
    for (const auto& [cores, workers] :
         {std::pair{0u, 1u}, std::pair{1u, 1u}, std::pair{2u, 2u}, std::pair{4u, 4u}, std::pair{15u, 4u}})
        EXPECT_EQ(platform::WorkerPool::workersFor(cores), workers) << cores << " cores";
}

TEST(WorkerPool, RunsJobsInTheOrderGivenOnThreadsOfItsOwn) {
    platform::WorkerPool pool(1);
    std::vector<int> order;
    std::promise<std::thread::id> ranOn;
    for (int i = 0; i < 3; ++i) pool.submit([&order, i] { order.push_back(i); });
    // With a single worker this job runs last, so once its promise is fulfilled the order is
    // complete and can be read without a lock.
    pool.submit([&ranOn] { ranOn.set_value(std::this_thread::get_id()); });
    EXPECT_NE(ranOn.get_future().get(), std::this_thread::get_id());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

#ifdef __linux__
// The nice value of the calling thread.
int threadNiceness() {
    // -1 is a valid nice value as well as the error result, so only errno tells the two apart.
    errno = 0;
    const int niceness = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    EXPECT_EQ(errno, 0);
    return niceness;
}

TEST(WorkerPool, ItsThreadsRunAtALowerPriorityThanTheOneThatMadeIt) {
    const int mine = threadNiceness();
    if (mine >= 19) GTEST_SKIP() << "already at the lowest priority";
    platform::WorkerPool pool(2);
    std::promise<int> worker;
    pool.submit([&worker] { worker.set_value(threadNiceness()); });
    EXPECT_GT(worker.get_future().get(), mine);
    EXPECT_EQ(threadNiceness(), mine);  // the main thread keeps its own
}
#endif

}  // namespace
