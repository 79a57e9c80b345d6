/*
 * Checks two ways of putting off a call: a shared queue that runs one call per tick, and requests
 * that run together at the next frame. Each call adds its name to a log, and the tests compare the
 * log after moving time on by ticks or frames. The queue starts with the first call and stops by
 * itself once it is empty.
 */
#include "gaming/async/Deferred.hpp"

#include "support/FrameworkTest.hpp"

#include <string>
#include <vector>

using namespace gaming;

namespace {

class DeferredCallTest : public test_support::FrameworkTest {
protected:
    std::vector<std::string> log;
    // The returned function keeps a pointer to the fixture but its own copy of the name.
    std::function<void()> record(const std::string& name) {
        return [this, name] { log.push_back(name); };
    }
    std::shared_ptr<AsyncManager> queue() { return AsyncManager::getInstance(); }
};

TEST_F(DeferredCallTest, QueuedCallsRunInOrderOnePerTick) {
    callAsync(record("a"));
    callAsync(record("b"));
    callAsync(record("c"));
    EXPECT_TRUE(queue()->started());
    const std::vector<std::vector<std::string>> afterTick{{"a"}, {"a", "b"}, {"a", "b", "c"}};
    for (const auto& expected : afterTick) {
        step(AsyncManager::TICK_MS);
        EXPECT_EQ(log, expected);
    }
    EXPECT_FALSE(queue()->started());
}

// While A runs, D is already waiting. B and C are put ahead of it, yet keep their own order.
TEST_F(DeferredCallTest, CallsQueuedByAQueuedCallRunFirst) {
    callAsync([this] {
        log.push_back("A");
        callAsync(record("B"));
        callAsync(record("C"));
    });
    callAsync(record("D"));
    for (int tick = 0; tick < 4; ++tick) step(AsyncManager::TICK_MS);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(DeferredCallTest, ArgumentsArePassedToTheCall) {
    int sum = 0;
    callAsync([&](int a, int b) { sum = a + b; }, 2, 40);
    step(AsyncManager::TICK_MS);
    EXPECT_EQ(sum, 42);
}

// B is queued while the flush is running, and the flush must run it too, before C, without any
// tick passing.
TEST_F(DeferredCallTest, FlushRunsEverythingIncludingCallsQueuedMeanwhileAndStops) {
    callAsync([this] {
        log.push_back("A");
        callAsync(record("B"));
    });
    callAsync(record("C"));
    queue()->flush();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(queue()->started());
    EXPECT_EQ(queue()->size(), 0u);
    // Calls queued after a flush go to the back again.
    callAsync(record("D"));
    callAsync(record("E"));
    step(AsyncManager::TICK_MS);
    step(AsyncManager::TICK_MS);
    EXPECT_EQ(log.back(), "E");
}

// An empty std::function and a null function pointer are both dropped, so the queue is not even
// started.
TEST_F(DeferredCallTest, NoFunctionQueuesNothing) {
    callAsync(std::function<void()>{});
    void (*none)(int) = nullptr;
    callAsync(none, 1);
    EXPECT_EQ(queue()->size(), 0u);
    EXPECT_FALSE(queue()->started());
}

TEST_F(DeferredCallTest, NextFrameRequestsOfOneFrameRunAtTheNextFrameInOrder) {
    callNextFrame(record("first"));
    callNextFrame([this](const std::string& name) { log.push_back(name); }, std::string("second"));
    EXPECT_TRUE(log.empty());
    rt.runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    rt.runFrame();
    EXPECT_EQ(log.size(), 2u);
}

// The first frame runs the outer call only. The request it makes belongs to the following frame,
// so a call that keeps asking for the next frame can't loop within one.
TEST_F(DeferredCallTest, NextFrameRequestMadeDuringANextFrameCallWaitsOneMoreFrame) {
    callNextFrame([this] { callNextFrame(record("later")); });
    rt.runFrame();
    EXPECT_TRUE(log.empty());
    rt.runFrame();
    EXPECT_EQ(log, std::vector<std::string>{"later"});
}

}  // namespace
