/*
 * Drives timers, frame phases, runtime events and off-thread work on virtual time, so that the
 * expected times and counts are exact. A test builds a runtime at a chosen frame rate, sets up its
 * callbacks and then moves the clock on with runFor, which runs the frames that fall into that
 * span. Callbacks run inside those frames and not in between, so most expectations follow from the
 * frame length. Some tests also feed recorded frame decisions back in to replay a frame that did
 * less than it could.
 */
#include "platform/core/Runtime.hpp"
#include "platform/core/Timer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {
// One frame lasts 1000 / fps ms of virtual time: a rate of 10 gives 100-ms frames, a rate of 50
// gives 20-ms frames.
RuntimeOptions virtualAt(double fps) {
    RuntimeOptions o;
    o.virtualTime = true;
    o.frameRate = fps;
    return o;
}
}  // namespace

TEST(Timer, OneShotFiresAtTheFirstFrameAtOrAfterItsDelay) {
    Runtime rt(virtualAt(10));  // 100-ms frames
    double firedAt = -1;
    auto timer = setTimeout(250, [&] { firedAt = rt.msSinceLaunch(); });
    rt.runFor(200);
    EXPECT_EQ(firedAt, -1);
    rt.runFor(100);
    // Frames fall at 100, 200 and 300 ms. A delay of 250 ms is not yet over at 200, so the timer
    // fires at 300 and reports the frame's time, not its own due time.
    EXPECT_DOUBLE_EQ(firedAt, 300);
    EXPECT_FALSE(timer->running());
    rt.runFor(1000);
    EXPECT_EQ(timer->currentCount(), 1);
}

TEST(Timer, RepeatsItsCountThenCompletesOnce) {
    Runtime rt(virtualAt(100));
    auto timer = Timer::create(20, 3);
    int ticks = 0, completions = 0;
    timer->onTick = [&] { ++ticks; };
    timer->onComplete = [&] { ++completions; };
    timer->start();
    rt.runFor(1000);
    // Three ticks of 20 ms are over by 60 ms. The rest of the second must add neither a tick nor a
    // second completion.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(timer->running());
}

TEST(Timer, TicksAtMostOncePerFrame) {
    Runtime rt(virtualAt(50));  // 20-ms frames
    auto timer = Timer::create(1, 2147483647);
    int ticks = 0;
    timer->onTick = [&] { ++ticks; };
    timer->start();
    rt.runFor(200);
    // 200 ms hold ten 20-ms frames. The 1-ms delay passes 20 times in each of them, yet an
    // ordinary timer ticks once per frame, so the total is 10 and not 200.
    EXPECT_EQ(ticks, 10);
    EXPECT_TRUE(timer->running());
}

TEST(Timer, StoppedInsideItsOwnTickDoesNotTickAgain) {
    Runtime rt(virtualAt(100));
    auto timer = Timer::create(10, 0);
    int ticks = 0;
    timer->onTick = [&] {
        // Stopping from inside the callback must also cancel the next tick. 500 ms leave room for
        // about 50 ticks, so a total of 2 shows that the stop took hold at once.
        if (++ticks == 2) timer->stop();
    };
    timer->start();
    rt.runFor(500);
    EXPECT_EQ(ticks, 2);
}

TEST(Timer, ResetThenStartCountsFromZero) {
    Runtime rt(virtualAt(100));
    auto timer = Timer::create(10, 2);
    int ticks = 0;
    timer->onTick = [&] { ++ticks; };
    timer->start();
    rt.runFor(10);
    timer->reset();
    EXPECT_EQ(timer->currentCount(), 0);
    timer->start();
    rt.runFor(100);
    // One tick came before the reset and the full two after it. Had the reset kept the count, the
    // second start would have had a single tick left and the total would be 2.
    EXPECT_EQ(ticks, 3);
}

TEST(Timer, TimersDueInOneFrameFireInDueOrder) {
    Runtime rt(virtualAt(2));  // 500-ms frames
    std::vector<std::string> order;
    // The later timer is created first, so creation order would give the wrong result. Both fall
    // due within the same 500-ms frame.
    auto late = setTimeout(300, [&] { order.push_back("late"); });
    auto early = setTimeout(100, [&] { order.push_back("early"); });
    rt.runFor(500);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late"}));
}

TEST(Runtime, FrameRunsTimersThenClockThenPhasesInOrder) {
    Runtime rt(virtualAt(10));
    std::vector<std::string> order;
    auto timer = setTimeout(100, [&] { order.push_back("timer"); });
    // The clock takes seconds, so 0.1 is the same 100 ms as the timer above and both fall due in
    // one frame.
    rt.globalClock().delayCall([&] { order.push_back("clock"); }, 0.1);
    // The phase handlers are added in the reverse of the order expected below, so the result shows
    // the order of the phases and not that of registration.
    rt.addPhaseHandler(FramePhase::Render, [&](double) { order.push_back("render"); });
    rt.addPhaseHandler(FramePhase::EnterFrame, [&](double) { order.push_back("enterFrame"); });
    rt.addPhaseHandler(FramePhase::Input, [&](double) { order.push_back("input"); });
    rt.runFrame();  // the first frame at 0 ms
    // The phases already ran in the frame at 0 ms, when the timer and the clock call were not yet
    // due. Clearing leaves the entries of the 100-ms frame alone.
    order.clear();
    rt.runFor(100);
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "clock", "enterFrame", "input", "render"}));
}

TEST(Runtime, RandomIsRepeatableForASeedAndInRange) {
    RuntimeOptions options = virtualAt(60);
    options.seed = 42;
    std::vector<double> first, second;
    {
        Runtime rt(options);
        for (int i = 0; i < 100; ++i) first.push_back(rt.random());
    }
    {
        Runtime rt(options);
        for (int i = 0; i < 100; ++i) second.push_back(rt.random());
    }
    EXPECT_EQ(first, second);
    for (double v : first) {
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
    }
}

TEST(Runtime, BackKeyReportsWhetherAListenerHandledIt) {
    Runtime rt(virtualAt(60));
    EXPECT_FALSE(rt.pressBackKey());
    // The answer comes from preventDefault: a listener that calls it counts as having handled the
    // key. Once the listener is removed the answer is false again.
    auto handle = rt.addEventListener(RuntimeEvent::BACK_KEY, [](Event& e) { e.preventDefault(); });
    EXPECT_TRUE(rt.pressBackKey());
    handle.remove();
    EXPECT_FALSE(rt.pressBackKey());
}

TEST(Runtime, ActivationEventsOnlyOnChange) {
    Runtime rt(virtualAt(60));
    std::vector<std::string> seen;
    auto a = rt.addEventListener(RuntimeEvent::ACTIVATE, [&](Event& e) { seen.push_back(e.type()); });
    auto d = rt.addEventListener(RuntimeEvent::DEACTIVATE, [&](Event& e) { seen.push_back(e.type()); });
    // A new runtime is already active, so this call raises no event. The second deactivate is
    // silent for the same reason.
    rt.activate();
    rt.deactivate();
    rt.deactivate();
    rt.activate();
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST(Runtime, OpensOnlyWebLinks) {
    Runtime rt(virtualAt(60));
    std::vector<std::string> opened;
    rt.setLinkOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    };
    for (const Case& c : {Case{"https://example.org/game", true}, Case{"http://example.org", true},
                          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                          Case{"", false}, Case{"market://details?id=x", false}}) {
        EXPECT_EQ(rt.openLink(c.url), c.opens) << c.url;
    }
    // The refused links never reached the opener, which would have recorded them. The opener
    // itself returns true for whatever it gets, so the refusals come from openLink.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/game", "http://example.org"}));
}

TEST(Runtime, FrameRateChangesTheVirtualFrameInterval) {
    Runtime rt(virtualAt(60));
    rt.setFrameRate(1);
    int frames = 0;
    rt.addPhaseHandler(FramePhase::EnterFrame, [&](double) { ++frames; });
    rt.runFor(3000);
    // At 1 frame per second a frame lasts 1000 ms, so 3000 ms hold three. The old rate of 60 would
    // have given about 180.
    EXPECT_EQ(frames, 3);
    rt.setFrameRate(0);  // refused
    EXPECT_EQ(rt.frameRate(), 1);
}

TEST(FastTimer, TicksOncePerElapsedIntervalInVirtualTime) {
    Runtime rt(virtualAt(50));  // 20-ms frames
    auto timer = Timer::createFast(1);
    std::vector<double> ticksAt;
    timer->onTick = [&] { ticksAt.push_back(rt.msSinceLaunch()); };
    timer->start();
    rt.runFor(40);
    ASSERT_EQ(ticksAt.size(), 40u);
    // Unlike an ordinary timer, a fast one ticks for each interval that has passed: 20 times in
    // each of the two 20-ms frames. The clock stands still within a frame, so the first 20 ticks
    // all read 20 ms.
    EXPECT_EQ(std::count(ticksAt.begin(), ticksAt.end(), 20.0), 20);
    EXPECT_TRUE(rt.lastDecisions() == FrameDecisions{});
}

TEST(FastTimer, StoppedByItsOwnTickTicksNoMoreThatFrame) {
    Runtime rt(virtualAt(50));
    auto timer = Timer::createFast(1);
    int ticks = 0;
    timer->onTick = [&] {
        // Twenty ticks are due in this frame. The stop at the third drops the other 17, and later
        // frames add none.
        if (++ticks == 3) timer->stop();
    };
    timer->start();
    rt.runFor(100);
    EXPECT_EQ(ticks, 3);
}

TEST(FastTimer, AReplayTicksAsManyAsTheRecordedFrameDid) {
    Runtime rt(virtualAt(50));
    auto timer = Timer::createFast(1);
    int ticks = 0;
    timer->onTick = [&] { ++ticks; };
    timer->start();
    // The decisions apply to the next frame only. It has 20 intervals due but ticks 4 times, as
    // the recorded frame did.
    rt.followDecisions({.fastTicks = 4});
    rt.runFor(20);
    EXPECT_EQ(ticks, 4);
    // The dropped intervals are not made up for: the next frame ticks its own 20.
    rt.runFor(20);
    EXPECT_EQ(ticks, 24);
}

TEST(OffThreadWork, ResultsReachTheMainThreadOnTheNextFrameInStartOrder) {
    Runtime rt(virtualAt(50));
    // Sized before the work starts, so each job writes to an element of its own and the vector
    // never moves under the workers.
    std::vector<int> results(3, 0);
    std::vector<std::string> delivered;
    for (int i = 0; i < 3; ++i)
        rt.runOffThread([&results, i] { results[std::size_t(i)] = (i + 1) * 10; },
                        [&, i] { delivered.push_back(std::to_string(results[std::size_t(i)]) + "@" +
                                                     std::to_string(int(rt.msSinceLaunch()))); });
    // Even work that has already finished is not delivered until a frame runs.
    EXPECT_TRUE(delivered.empty());
    rt.runFor(20);
    EXPECT_EQ(delivered, (std::vector<std::string>{"10@20", "20@20", "30@20"}));
}

TEST(OffThreadWork, WorkStartedByADeliveryWaitsForTheNextFrame) {
    Runtime rt(virtualAt(50));
    std::vector<double> deliveredAt;
    rt.runOffThread([] {}, [&] {
        deliveredAt.push_back(rt.msSinceLaunch());
        rt.runOffThread([] {}, [&] { deliveredAt.push_back(rt.msSinceLaunch()); });
    });
    rt.runFor(60);
    // 60 ms hold three frames. The first delivery comes at 20 ms and starts new work, which is
    // delivered at 40 and not within the same frame.
    EXPECT_EQ(deliveredAt, (std::vector<double>{20, 40}));
}

TEST(OffThreadWork, AReplayDeliversAsManyAsTheRecordedFrameDid) {
    Runtime rt(virtualAt(50));
    int delivered = 0;
    for (int i = 0; i < 3; ++i) rt.runOffThread([] {}, [&] { ++delivered; });
    rt.followDecisions({.offThreadDone = 1});
    rt.runFor(20);
    EXPECT_EQ(delivered, 1);
    rt.runFor(20);
    // The two results held back are delivered by the next frame. Unlike the dropped ticks of a
    // fast timer, finished work is not lost.
    EXPECT_EQ(delivered, 3);
}

TEST(OffThreadWork, FailedWorkIsLoggedAndItsOwnerStillHearsOfTheEnd) {
    Runtime rt(virtualAt(50));
    bool heard = false;
    // The exception must not leave the worker thread, and the completion callback runs all the
    // same, so an owner that waits for the end is not left waiting.
    rt.runOffThread([] { throw std::runtime_error("no pixels"); }, [&] { heard = true; });
    rt.runFor(20);
    EXPECT_TRUE(heard);
}

TEST(OffThreadWork, WhatTheWorkHoldsIsLetGoOfOnTheWorker) {
    // Records the thread its last holder let it go on.
    struct Held {
        std::thread::id* endedOn;
        ~Held() { *endedOn = std::this_thread::get_id(); }
    };
    Runtime rt(virtualAt(50));
    std::thread::id endedOn;
    bool delivered = false;
    auto held = std::shared_ptr<Held>(new Held{&endedOn});
    // The pointer is moved into the job, so the test keeps no share and the job is the last
    // holder.
    rt.runOffThread([held = std::move(held)] {}, [&] { delivered = true; });
    rt.runFor(20);
    ASSERT_TRUE(delivered);
    // A default id names no thread, so this shows that the destructor has already run by the time
    // of the delivery. The next line shows that it did not run on the main thread.
    EXPECT_NE(endedOn, std::thread::id());
    EXPECT_NE(endedOn, std::this_thread::get_id());
}
