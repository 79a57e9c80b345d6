/*
 * Drives tweens, delayed calls and nested clocks by hand-fed time steps, so the results do not
 * depend on real time. Objects are added to a clock, advanceTime passes the seconds down to them,
 * and finished ones leave the clock by themselves. Tweens write into an in-memory property map
 * that the tests read back. Several tests change the clock from inside a callback, while a step is
 * still under way. The easing curves are also sampled directly, without a clock.
 */
#include "platform/animation/AnimationClock.hpp"
#include "platform/animation/Easing.hpp"
#include "platform/animation/Tween.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace platform;

namespace {
// Stands in for an animated object. A property that was never set reads as 0, so a tween on a
// fresh target starts from 0.
struct Props : PropertyTarget {
    // The transparent comparison std::less<> lets find take a string_view without building a
    // std::string first.
    std::map<std::string, double, std::less<>> values;
    double getProperty(std::string_view name) const override {
        auto it = values.find(name);
        return it == values.end() ? 0.0 : it->second;
    }
    void setProperty(std::string_view name, double value) override { values[std::string(name)] = value; }
};
}  // namespace

TEST(Tween, ValueAtStartMiddleAndEndForTwoEasings) {
    struct Case {
        const char* easing;
        double atHalf;
    };
    // Half of the 2 seconds is progress 0.5. Linear gives 50, and easeIn is cubic: 0.5 * 0.5 * 0.5
    // = 0.125, so 12.5 of 100.
    for (const Case& c : {Case{"linear", 50.0}, Case{"easeIn", 12.5}}) {
        AnimationClock clock;
        auto target = std::make_shared<Props>();
        target->values["x"] = 0;
        auto tween = std::make_shared<Tween>(target, 2.0, c.easing);
        tween->animate("x", 100);
        clock.add(tween);
        clock.advanceTime(0);
        EXPECT_DOUBLE_EQ(target->values["x"], 0) << c.easing;
        clock.advanceTime(1.0);
        EXPECT_NEAR(target->values["x"], c.atHalf, 1e-9) << c.easing;
        clock.advanceTime(1.0);
        EXPECT_DOUBLE_EQ(target->values["x"], 100) << c.easing;
        EXPECT_TRUE(tween->isComplete());
        EXPECT_FALSE(clock.contains(tween.get()));
    }
}

TEST(Tween, ReadsStartValueAtFirstAdvanceAfterDelay) {
    AnimationClock clock;
    auto target = std::make_shared<Props>();
    target->values["alpha"] = 1;
    auto tween = std::make_shared<Tween>(target, 1.0);
    tween->fadeTo(0);
    tween->setDelay(0.5);
    clock.add(tween);
    clock.advanceTime(0.25);
    target->values["alpha"] = 0.5;  // changed during the delay: this is the start
    // This step ends exactly at the 0.5 second delay, so progress is still 0 and the value stays
    // at its start.
    clock.advanceTime(0.25);
    EXPECT_DOUBLE_EQ(target->values["alpha"], 0.5);
    clock.advanceTime(0.5);
    // Halfway from 0.5 to 0 is 0.25. A start value read when the tween was added, 1, would give
    // 0.5 here.
    EXPECT_NEAR(target->values["alpha"], 0.25, 1e-9);
}

TEST(Tween, HooksRunOnUpdateAndOnceOnComplete) {
    AnimationClock clock;
    auto target = std::make_shared<Props>();
    auto tween = std::make_shared<Tween>(target, 0.1);
    tween->animate("y", 10);
    int updates = 0, completes = 0;
    tween->onUpdate = [&] { ++updates; };
    tween->onComplete = [&] { ++completes; };
    clock.add(tween);
    for (int i = 0; i < 10; ++i) clock.advanceTime(0.05);
    // Two steps of 0.05 fill the 0.1 seconds. The finishing step counts as an update too, and the
    // eight steps after it reach no tween.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completes, 1);
}

TEST(Tween, FinishesQuietlyWhenItsTargetIsGone) {
    AnimationClock clock;
    auto target = std::make_shared<Props>();
    auto tween = std::make_shared<Tween>(target, 1.0);
    bool completed = false;
    tween->onComplete = [&] { completed = true; };
    clock.add(tween);
    // The tween must not keep its target alive: this drops the last other owner. The 2 second step
    // then passes the tween's full duration, yet onComplete stays silent and the tween still
    // leaves the clock.
    target.reset();
    clock.advanceTime(2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(clock.size(), 0u);
}

TEST(DelayedCall, DueAt15SecondsRunsOnlyAfterTheSecondTenSecondAdvance) {
    AnimationClock clock;
    int calls = 0;
    clock.delayCall([&] { ++calls; }, 15);
    clock.advanceTime(10);
    EXPECT_EQ(calls, 0);
    clock.advanceTime(10);
    EXPECT_EQ(calls, 1);
}

TEST(DelayedCall, RepeatsItsCount) {
    AnimationClock clock;
    int calls = 0;
    // Interval 1, count 3: the calls fall due at 1, 2 and 3 seconds, so a single 10 second step
    // has to run them all.
    auto call = clock.delayCall([&] { ++calls; }, 1, 3);
    clock.advanceTime(10);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(clock.contains(call.get()));
}

TEST(AnimationClock, LargeStepFinishesEverythingDueInTimeOrder) {
    AnimationClock clock;
    std::vector<std::string> order;
    auto target = std::make_shared<Props>();
    clock.delayCall([&] { order.push_back("call at 3"); }, 3);
    auto tween = std::make_shared<Tween>(target, 2.0);
    tween->animate("x", 1);
    tween->onComplete = [&] { order.push_back("tween at 2"); };
    clock.add(tween);
    // A call that schedules another within the same step: the second still runs inside it.
    clock.delayCall(
        [&] {
            order.push_back("call at 1");
            // During a callback the clock stands at that callback's due time, so this falls due at
            // 1 + 5 = 6. Counted from the end of the step it would be 15 and would not run.
            clock.delayCall([&] { order.push_back("call at 6"); }, 5);
        },
        1);
    clock.advanceTime(10);
    // The order follows the due times, not the order of adding, which was 3, 2, 1.
    EXPECT_EQ(order, (std::vector<std::string>{"call at 1", "tween at 2", "call at 3", "call at 6"}));
}

TEST(AnimationClock, DetachedNestedClockFreezesItsObjects) {
    AnimationClock global;
    auto nested = std::make_shared<AnimationClock>();
    auto target = std::make_shared<Props>();
    auto tween = std::make_shared<Tween>(target, 1.0);
    tween->animate("x", 100);
    nested->add(tween);
    global.add(nested);
    global.advanceTime(0.25);
    EXPECT_NEAR(target->values["x"], 25, 1e-9);
    global.remove(nested.get());
    // The detached clock misses this half second for good. After it is added again the tween goes
    // on from 0.25 to 0.5 of its duration, which gives 50.
    global.advanceTime(0.5);
    EXPECT_NEAR(target->values["x"], 25, 1e-9);
    global.add(nested);
    global.advanceTime(0.25);
    EXPECT_NEAR(target->values["x"], 50, 1e-9);
}

TEST(AnimationClock, AddTwiceAndRemoveAbsentDoNothing) {
    AnimationClock clock;
    auto call = std::make_shared<DelayedCall>([] {}, 1);
    clock.add(call);
    clock.add(call);
    EXPECT_EQ(clock.size(), 1u);
    // remove goes by the object's address, so an equal-looking call that was never added matches
    // nothing.
    DelayedCall stranger([] {}, 1);
    clock.remove(&stranger);
    EXPECT_EQ(clock.size(), 1u);
}

TEST(AnimationClock, ObjectRemovingAnotherDuringAdvanceIsSafe) {
    AnimationClock clock;
    int secondCalls = 0;
    auto second = std::make_shared<DelayedCall>([&] { ++secondCalls; }, 0.5);
    // Both calls are due at 0.5 and this one was added first, so it runs first and takes the other
    // out before its turn.
    clock.delayCall([&] { clock.remove(second.get()); }, 0.5);
    clock.add(second);
    clock.advanceTime(1);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(clock.size(), 0u);
}

TEST(AnimationClock, PurgeEmptiesAtOnce) {
    AnimationClock clock;
    int calls = 0;
    clock.delayCall([&] { ++calls; }, 1);
    // The purge happens in the middle of the 2 second step, so the call due at 1 must be dropped
    // although the step still covers its time.
    clock.delayCall([&] { clock.purge(); }, 0.5);
    clock.advanceTime(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(clock.size(), 0u);
}

TEST(Easing, EveryCurveRunsFromZeroToOne) {
    const auto names = easingNames();
    for (const char* required : {"linear", "easeIn", "easeOut", "easeInElastic", "easeOutElastic", "easeInOutBounce",
                                 "easeOutIn", "easeInOutBack", "easeOutInBounce"})
        EXPECT_TRUE(isEasingName(required)) << required;
    for (const auto& name : names) {
        auto fn = easingByName(name);
        EXPECT_NEAR(fn(0.0), 0.0, 1e-9) << name;
        EXPECT_NEAR(fn(1.0), 1.0, 1e-9) << name;
    }
    // The exact count makes this test fail when a curve is added or dropped, so it has to be
    // updated along with the list.
    EXPECT_EQ(names.size(), 17u);
}

TEST(Easing, ShapesOfTheFamilies) {
    EXPECT_LT(easingByName("easeInBack")(0.2), 0.0);          // pulls back first
    EXPECT_GT(easingByName("easeOutBack")(0.8), 1.0);         // overshoots
    EXPECT_GT(easingByName("easeOutElastic")(0.15), 1.0);     // springs past the end
    EXPECT_NEAR(easingByName("easeOutBounce")(1.0 / 2.75), 1.0, 1e-9);  // first landing
    EXPECT_NEAR(easingByName("easeInOut")(0.5), 0.5, 1e-9);
    EXPECT_LT(easingByName("easeIn")(0.5), easingByName("linear")(0.5));
    EXPECT_GT(easingByName("easeOut")(0.5), easingByName("linear")(0.5));
    EXPECT_DOUBLE_EQ(easingByName("noSuchCurve")(0.3), 0.3);  // falls back to linear
}
