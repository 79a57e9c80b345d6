#include "platform/core/Runtime.hpp"
#include "platform/core/Timer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {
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
    EXPECT_EQ(ticks, 10);
    EXPECT_TRUE(timer->running());
}

TEST(Timer, StoppedInsideItsOwnTickDoesNotTickAgain) {
    Runtime rt(virtualAt(100));
    auto timer = Timer::create(10, 0);
    int ticks = 0;
    timer->onTick = [&] {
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
    EXPECT_EQ(ticks, 3);
}

TEST(Timer, TimersDueInOneFrameFireInDueOrder) {
    Runtime rt(virtualAt(2));  // 500-ms frames
    std::vector<std::string> order;
    auto late = setTimeout(300, [&] { order.push_back("late"); });
    auto early = setTimeout(100, [&] { order.push_back("early"); });
    rt.runFor(500);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late"}));
}

TEST(Runtime, FrameRunsTimersThenClockThenPhasesInOrder) {
    Runtime rt(virtualAt(10));
    std::vector<std::string> order;
    auto timer = setTimeout(100, [&] { order.push_back("timer"); });
    rt.globalClock().delayCall([&] { order.push_back("clock"); }, 0.1);
    rt.addPhaseHandler(FramePhase::Render, [&](double) { order.push_back("render"); });
    rt.addPhaseHandler(FramePhase::EnterFrame, [&](double) { order.push_back("enterFrame"); });
    rt.addPhaseHandler(FramePhase::Input, [&](double) { order.push_back("input"); });
    rt.runFrame();  // the first frame at 0 ms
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
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/game", "http://example.org"}));
}

TEST(Runtime, FrameRateChangesTheVirtualFrameInterval) {
    Runtime rt(virtualAt(60));
    rt.setFrameRate(1);
    int frames = 0;
    rt.addPhaseHandler(FramePhase::EnterFrame, [&](double) { ++frames; });
    rt.runFor(3000);
    EXPECT_EQ(frames, 3);
    rt.setFrameRate(0);  // refused
    EXPECT_EQ(rt.frameRate(), 1);
}
