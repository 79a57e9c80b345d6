/*
 * Checks a queue of cooperative tasks that the frames of a platform runtime drive under virtual
 * time, so a start can be asserted at an exact millisecond. A test schedules callables, moves the
 * clock with runFor and compares the log that recordStart's closures fill. Scheduling only queues:
 * the first start comes with a later frame, and the future handed back completes when the task has
 * finished. The closing tests drive Task by hand and compare the process-wide threads by address.
 */
#include "pindra/async/Completer.hpp"
#include "pindra/concurrency/GreenThread.hpp"
#include "pindra/concurrency/Task.hpp"

#include "platform/core/Runtime.hpp"
#include "ten_ms_frames.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace pindra;

namespace {

// The runtime is declared before the thread, so it exists when the thread is built and, as members
// go in reverse order, is destroyed after it.
class GreenThreadTest : public ::testing::Test {
protected:
    platform::Runtime rt{tenMsFrames()};
    GreenThread thread;
    std::vector<std::string> log;

    // The closure reads the clock when it runs, not when it is made, so an entry such as "a@10"
    // gives the start time in whole milliseconds. It holds its own copy of the name but a plain
    // pointer to the fixture.
    auto recordStart(const std::string& name) {
        return [this, name] { log.push_back(name + "@" + std::to_string(static_cast<int>(rt.msSinceLaunch()))); };
    }
};

}  // namespace

TEST_F(GreenThreadTest, StartsTasksInQueueOrderWithoutWaitingForPendingOnes) {
    Completer slowWork;
    thread.schedule([&]() -> FuturePtr {
        recordStart("a")();
        return slowWork.future();
    });
    thread.schedule(recordStart("b"));
    thread.schedule(recordStart("c"));
    EXPECT_TRUE(log.empty());
    rt.runFor(100);
    EXPECT_EQ(log, (std::vector<std::string>{"a@10", "b@10", "c@10"}));
}

TEST_F(GreenThreadTest, StartsOneTaskPerElapsedMillisecond) {
    // A frame lasts 10 ms and so allows ten starts: 25 tasks split into 10, 10 and 5 over the
    // frames at 10, 20 and 30 ms.
    for (int i = 0; i < 25; ++i) thread.schedule(recordStart("t"));
    rt.runFor(30);
    std::map<std::string, int> startsPerFrame;
    for (const std::string& start : log) ++startsPerFrame[start];
    EXPECT_EQ(startsPerFrame, (std::map<std::string, int>{{"t@10", 10}, {"t@20", 10}, {"t@30", 5}}));
}

TEST_F(GreenThreadTest, TaskWithoutFutureFinishesInTheTickItRunsIn) {
    double ranAt = -1, finishedAt = -1;
    thread.schedule([&] { ranAt = rt.msSinceLaunch(); })->then([&] { finishedAt = rt.msSinceLaunch(); });
    rt.runFor(50);
    EXPECT_EQ(ranAt, 10);
    EXPECT_EQ(finishedAt, 10);
}

TEST_F(GreenThreadTest, TaskFinishesWhenTheFutureItReturnedCompletes) {
    Completer work;
    bool finished = false;
    thread.schedule([&] { return work.future(); })->then([&] { finished = true; });
    rt.runFor(100);
    EXPECT_FALSE(finished);
    // No frame runs between this call and the check below, so completing the inner future must
    // finish the task synchronously.
    work.complete();
    EXPECT_TRUE(finished);
}

TEST_F(GreenThreadTest, PassesTheArgumentsToTheFunction) {
    std::string seen;
    thread.schedule([&](int count, const std::string& text) { seen = std::to_string(count) + text; }, 3, "x");
    rt.runFor(20);
    EXPECT_EQ(seen, "3x");
}

TEST_F(GreenThreadTest, StopsWhenDrainedAndStartsAgainOnTheNextSchedule) {
    EXPECT_FALSE(thread.running());
    thread.schedule(recordStart("a"));
    EXPECT_TRUE(thread.running());
    EXPECT_FALSE(thread.isComplete());
    rt.runFor(50);
    EXPECT_FALSE(thread.running());
    EXPECT_TRUE(thread.isComplete());
    thread.schedule(recordStart("b"));
    rt.runFor(20);
    // The first runFor ended at 50 ms with the queue empty, so the restarted thread gets its first
    // tick in the frame at 60.
    EXPECT_EQ(log, (std::vector<std::string>{"a@10", "b@60"}));
}

TEST_F(GreenThreadTest, ScheduledFromACompletionGoesToTheEndOfTheQueue) {
    // The completion runs inside a's own tick, when b is already waiting, so c lands behind b.
    // Three starts fit in the ten of that frame, hence one timestamp for the three.
    thread.schedule(recordStart("a"))->then([&] { thread.schedule(recordStart("c")); });
    thread.schedule(recordStart("b"));
    rt.runFor(100);
    EXPECT_EQ(log, (std::vector<std::string>{"a@10", "b@10", "c@10"}));
}

TEST_F(GreenThreadTest, PausedThreadStartsNothingUntilResumed) {
    thread.schedule(recordStart("a"));
    thread.pause();
    rt.runFor(50);
    EXPECT_TRUE(log.empty());
    thread.resume();
    rt.runFor(10);
    EXPECT_EQ(log, std::vector<std::string>{"a@60"});
}

TEST_F(GreenThreadTest, TaskStillFinishesWhenItsThreadIsGone) {
    Completer work;
    bool finished = false;
    auto shortLived = std::make_unique<GreenThread>();
    shortLived->schedule([&] { return work.future(); })->then([&] { finished = true; });
    rt.runFor(20);
    // The queue dies while its task is still waiting on work, so the completion has to be
    // reachable through the futures alone.
    shortLived.reset();
    work.complete();
    EXPECT_TRUE(finished);
}

TEST(GreenThreadRuntimes, ThreadOutlivingItsRuntimeRunsOnTheNextOne) {
    GreenThread thread;
    int runs = 0;
    {
        platform::Runtime first{tenMsFrames()};
        thread.schedule([&] { ++runs; });
    }
    platform::Runtime second{tenMsFrames()};
    // The end of the first runtime stops the thread but leaves its queued task in place. The next
    // schedule starts the thread on the second runtime, where the old task runs as well, which
    // gives two runs.
    EXPECT_FALSE(thread.running());
    thread.schedule([&] { ++runs; });
    second.runFor(50);
    EXPECT_EQ(runs, 2);
}

TEST(TaskTest, ProceedsWithItsFunctionAndForgetsItOnRelease) {
    auto held = std::make_shared<int>(0);
    Task task([held]() -> FuturePtr {
        ++*held;
        return nullptr;
    });
    EXPECT_EQ(task.proceed(), nullptr);
    EXPECT_EQ(*held, 1);
    task.release();
    // Only the test's own pointer is left, so release destroyed the function together with what it
    // had captured.
    EXPECT_EQ(held.use_count(), 1);
    // Without a function, proceed does nothing and answers null; the counter stays at 1.
    EXPECT_EQ(task.proceed(), nullptr);
    EXPECT_EQ(*held, 1);
}

TEST(TaskTest, ProceedReturnsTheFunctionsFuture) {
    auto work = Future::create();
    Task task([work] { return work; });
    EXPECT_EQ(task.proceed(), work);
}

TEST(SharedThreads, TextureAndAudioEachHaveOneThreadForTheProcess) {
    EXPECT_EQ(&internal::textureThread(), &internal::textureThread());
    EXPECT_EQ(&internal::audioThread(), &internal::audioThread());
    EXPECT_NE(&internal::textureThread(), &internal::audioThread());
}
