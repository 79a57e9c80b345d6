/*
 * Checks single effects and the groups built from them. An effect tweens named properties of a
 * target on a clock, and the tests cover the start value, delay, pause, stop, end, looping,
 * completion and disposal. Parallel and Sequence play other effects and hand their own settings
 * down to members that lack them. Time is virtual: most tests advance a private clock by hand,
 * which allows checks one millisecond before and exactly at an end, and the clock's size shows
 * whether a tween was left behind.
 */
#include "gaming/effects/Animate.hpp"
#include "gaming/effects/Fade.hpp"
#include "gaming/effects/Parallel.hpp"
#include "gaming/effects/Scale.hpp"
#include "gaming/effects/Sequence.hpp"

#include "platform/core/Runtime.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace gaming;

namespace {

struct Thing : platform::PropertyTarget {
    // The transparent comparison lets a string_view be looked up without building a string. An
    // unknown property reads as 0 and comes into being when first set.
    std::map<std::string, double, std::less<>> values{{"alpha", 1}, {"scaleX", 1}, {"scaleY", 1}};
    double getProperty(std::string_view name) const override {
        auto it = values.find(name);
        return it == values.end() ? 0 : it->second;
    }
    void setProperty(std::string_view name, double value) override { values[std::string(name)] = value; }
    double operator[](const std::string& name) { return values[name]; }
};

// Marks an argument as unset, for instance a duration that should come from the default or from
// the group.
constexpr double NONE = AnimationBase::NONE;

struct EffectsTest : ::testing::Test {
    platform::Runtime rt{platform::RuntimeOptions{.virtualTime = true}};
    std::shared_ptr<platform::AnimationClock> clock = std::make_shared<platform::AnimationClock>();
    std::shared_ptr<Thing> thing = std::make_shared<Thing>();
    // The clock counts in seconds, the tests in milliseconds.
    void advanceMs(double ms) { clock->advanceTime(ms / 1000.0); }
};

}  // namespace

TEST_F(EffectsTest, UnsetDurationRunsExactlyOneSecond) {
    Fade fade(thing, NONE, 0);
    fade.setClock(clock);
    int completions = 0;
    fade.onComplete([&] { ++completions; });
    fade.play();
    advanceMs(999);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(fade.isPlaying());
    advanceMs(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(fade.isPlaying());
    EXPECT_DOUBLE_EQ((*thing)["alpha"], 0);
}

// The start value 0.2 is shown by play() itself. After the 200 ms delay, half of the 400 ms motion
// gives 0.2 + 0.8 / 2 = 0.6.
TEST_F(EffectsTest, FromAlphaShowsAtOnceAndTheDelayHoldsTheMotion) {
    Fade fade(thing, 400, 1, 0.2);
    fade.setDelay(200);
    fade.setClock(clock);
    fade.play();
    EXPECT_DOUBLE_EQ((*thing)["alpha"], 0.2);
    advanceMs(200);
    EXPECT_DOUBLE_EQ((*thing)["alpha"], 0.2);
    advanceMs(200);
    EXPECT_NEAR((*thing)["alpha"], 0.6, 1e-9);
}

// stop() freezes the value halfway between 1 and 2 and leaves the callback out. end() jumps to the
// final value and runs the callback once.
TEST_F(EffectsTest, StopLeavesTheValueAndEndForcesItWithTheCallback) {
    int calls = 0;
    Scale scale(thing, 1000, 2);
    scale.setClock(clock);
    scale.onComplete([&] { ++calls; });
    scale.play();
    advanceMs(500);
    scale.stop();
    advanceMs(1000);
    EXPECT_NEAR((*thing)["scaleX"], 1.5, 1e-9);
    EXPECT_EQ(calls, 0);
    // With no start value given, this play begins at the 1.5 where the stop left it.
    scale.play();
    advanceMs(100);
    scale.end();
    EXPECT_DOUBLE_EQ((*thing)["scaleX"], 2);
    EXPECT_DOUBLE_EQ((*thing)["scaleY"], 2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(scale.isPlaying());
    EXPECT_EQ(clock->size(), 0u);
}

// end() needs no earlier play() and no clock. It keeps the target even with disposal on completion
// switched on, so the effect can be used again.
TEST_F(EffectsTest, EndOnANeverPlayedEffectForcesAndCallsOnce) {
    int calls = 0;
    Animate animate(thing, 300, "rotation", 90);
    animate.onComplete([&] { ++calls; });
    animate.setDisposeOnComplete(true);
    animate.end();
    EXPECT_DOUBLE_EQ((*thing)["rotation"], 90);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(animate.target());  // end never disposes
}

// The 500 ms spent paused do not count: 250 ms give 25, and another 250 ms after resuming give 50.
// The stop() in between must not turn the pause into a stop, or resume() would have nothing to
// continue.
TEST_F(EffectsTest, StopOnAPausedEffectDoesNothingAndResumeContinues) {
    Animate animate(thing, 1000, "x", 100, 0);
    animate.setClock(clock);
    animate.play();
    advanceMs(250);
    animate.pause();
    advanceMs(500);
    EXPECT_NEAR((*thing)["x"], 25, 1e-9);
    animate.stop();
    EXPECT_TRUE(animate.isPaused());
    animate.resume();
    advanceMs(250);
    EXPECT_NEAR((*thing)["x"], 50, 1e-9);
}

TEST_F(EffectsTest, LoopingEffectNeverCompletes) {
    int calls = 0;
    Animate animate(thing, 100, "x", 10, 0);
    animate.setClock(clock);
    animate.setLoop(true);
    animate.onComplete([&] { ++calls; });
    animate.play();
    // Adds up to 1500 ms, fifteen rounds of 100 ms, in steps of 30 that do not line up with the
    // end of a round.
    for (int i = 0; i < 50; ++i) advanceMs(30);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(animate.isPlaying());
}

// A given start value is applied again on restart. Without one, the effect goes on from the
// current value with its full duration ahead.
TEST_F(EffectsTest, PlayOnAPlayingEffectRestartsFromItsFromValueOrWhereItIs) {
    Animate withFrom(thing, 1000, "x", 100, 0);
    withFrom.setClock(clock);
    withFrom.play();
    advanceMs(500);
    withFrom.play();
    EXPECT_DOUBLE_EQ((*thing)["x"], 0);
    Animate withoutFrom(thing, 1000, "y", 100);
    withoutFrom.setClock(clock);
    withoutFrom.play();
    advanceMs(500);
    withoutFrom.play();
    // Both effects share the clock. y goes half of the way from 50 to 100, while x completes the
    // second that began with its restart, so only the tween for y remains.
    advanceMs(500);
    EXPECT_NEAR((*thing)["y"], 75, 1e-9);  // from 50 towards 100
    EXPECT_DOUBLE_EQ((*thing)["x"], 100);  // a full second after its restart
    EXPECT_EQ(clock->size(), 1u);          // no tween of an earlier play is left
}

// The effect still counts as playing while its callback runs, and a play() made there must not be
// cancelled when the callback returns.
TEST_F(EffectsTest, CallbackSeesThePlayingStateAndMayPlayAgain) {
    Fade fade(thing, 100, 0, 1);
    fade.setClock(clock);
    std::vector<bool> seen;
    int plays = 0;
    fade.onComplete([&] {
        seen.push_back(fade.isPlaying());
        // The counter limits this to one replay; without it the effect would restart after each
        // run.
        if (++plays < 2) fade.play();
    });
    fade.play();
    advanceMs(100);
    EXPECT_TRUE(fade.isPlaying());
    advanceMs(100);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    EXPECT_FALSE(fade.isPlaying());
}

// An effect without a clock of its own is driven by the runtime, so running frames is enough to
// finish it.
TEST_F(EffectsTest, DefaultClockIsTheGlobalOne) {
    Fade fade(thing, 1000, 0);
    EXPECT_EQ(fade.clock(), rt.globalClockPtr());
    EXPECT_TRUE(fade.isDefaultClock());
    fade.play();
    rt.runFor(1000);
    EXPECT_DOUBLE_EQ((*thing)["alpha"], 0);
    fade.setClock(clock);
    EXPECT_FALSE(fade.isDefaultClock());
}

// The callback has to run before it is dropped: the count is 1, yet no callback or target is left
// afterwards.
TEST_F(EffectsTest, DisposeOnCompleteForgetsTargetAndCallback) {
    Fade fade(thing, 100, 0);
    fade.setClock(clock);
    int calls = 0;
    fade.onComplete([&] { ++calls; });
    fade.setDisposeOnComplete(true);
    fade.play();
    advanceMs(100);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(fade.target());
    EXPECT_FALSE(fade.completeCallback());
}

// The destructor has to take the tween off the clock. Alpha stays at 1 because no time passed
// before the effect was gone.
TEST_F(EffectsTest, EffectDestroyedWhilePlayingLeavesTheClockClean) {
    {
        Fade fade(thing, 1000, 0);
        fade.setClock(clock);
        fade.play();
    }
    EXPECT_EQ(clock->size(), 0u);
    advanceMs(2000);
    EXPECT_DOUBLE_EQ((*thing)["alpha"], 1);
}

// Groups.

TEST_F(EffectsTest, SequenceOfTwoParallelsTakesTheMembersOwnDurations) {
    // The members carry 1000 ms each and the groups around them carry none, so the sequence's 2000
    // ms are handed only to the groups.
    auto first = std::make_shared<Parallel>(nullptr, NONE, AnimationList{std::make_shared<Fade>(thing, 1000, 0),
                                                                         std::make_shared<Scale>(thing, 1000, 2)});
    auto second = std::make_shared<Parallel>(nullptr, NONE, AnimationList{std::make_shared<Fade>(thing, 1000, 1),
                                                                          std::make_shared<Scale>(thing, 1000, 1)});
    Sequence sequence(nullptr, 2000, {first, second});
    sequence.setClock(clock);
    int calls = 0;
    sequence.onComplete([&] { ++calls; });
    sequence.play();
    advanceMs(1000);
    EXPECT_DOUBLE_EQ((*thing)["alpha"], 0);
    EXPECT_DOUBLE_EQ(first->duration(), 2000);  // handed down, but its members keep their own
    // Each parallel ends with its members after 1000 ms, so the sequence completes at 2000 ms.
    // Taking the handed-down 2000 as each step's length would give 4000.
    advanceMs(999);
    EXPECT_EQ(calls, 0);
    advanceMs(1);
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ((*thing)["scaleX"], 1);
}

TEST_F(EffectsTest, LoopingSequenceOfBareScalesPulsesItsTargetForever) {
    // The members have neither target nor duration and take both from the sequence. Each step
    // lasts 1000 ms, so one cycle is 2000 ms: down to 0.9, then back to 1.
    Sequence pulse(thing, 1000, {std::make_shared<Scale>(nullptr, NONE, 0.9), std::make_shared<Scale>(nullptr, NONE, 1)});
    pulse.setClock(clock);
    pulse.setLoop(true);
    int calls = 0;
    pulse.onComplete([&] { ++calls; });
    pulse.play();
    for (int cycle = 0; cycle < 3; ++cycle) {
        advanceMs(1000);
        EXPECT_NEAR((*thing)["scaleX"], 0.9, 1e-9);
        advanceMs(1000);
        EXPECT_NEAR((*thing)["scaleY"], 1, 1e-9);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(pulse.isPlaying());
}

// Ending the group ends each member, and each of those completes in turn. The group must still
// report completion once, and later time must not add another.
TEST_F(EffectsTest, EndOnAParallelForcesAllAndCompletesOnce) {
    auto other = std::make_shared<Thing>();
    Parallel both(nullptr, 1000, {std::make_shared<Fade>(thing, NONE, 0.25), std::make_shared<Fade>(other, NONE, 0.5)});
    both.setClock(clock);
    int calls = 0;
    both.onComplete([&] { ++calls; });
    both.play();
    advanceMs(100);
    both.end();
    EXPECT_DOUBLE_EQ((*thing)["alpha"], 0.25);
    EXPECT_DOUBLE_EQ((*other)["alpha"], 0.5);
    EXPECT_EQ(calls, 1);
    advanceMs(2000);
    EXPECT_EQ(calls, 1);
}

// On a sequence, end() works on the current step only. x jumps to 10 and the second step starts,
// while the third keeps waiting.
TEST_F(EffectsTest, EndOnASequenceFinishesTheCurrentStepAndStartsTheNext) {
    auto a = std::make_shared<Animate>(thing, 1000, "x", 10);
    auto b = std::make_shared<Animate>(thing, 1000, "y", 20);
    auto c = std::make_shared<Animate>(thing, 1000, "z", 30);
    Sequence steps(nullptr, NONE, {a, b, c});
    steps.setClock(clock);
    steps.play();
    advanceMs(100);
    steps.end();
    EXPECT_DOUBLE_EQ((*thing)["x"], 10);
    EXPECT_TRUE(b->isPlaying());
    EXPECT_FALSE(c->isPlaying());
}

// The two kinds of group differ when empty. A sequence completes at once, and with looping on it
// must not spin forever, while a parallel does not call back at all.
TEST_F(EffectsTest, EmptyGroups) {
    int calls = 0;
    Sequence none;
    none.setLoop(true);
    none.onComplete([&] { ++calls; });
    none.play();
    EXPECT_EQ(calls, 1);
    Parallel nothing;
    nothing.onComplete([&] { ++calls; });
    nothing.play();
    // Rules out a late completion of the empty parallel as well: after five seconds the count is
    // still 1.
    rt.runFor(5000);
    EXPECT_EQ(calls, 1);
}

// One member has nothing but its goal, the other has settings of its own for all five defaults.
// The group fills the gaps of the first at play() and leaves the second untouched.
TEST_F(EffectsTest, GroupDefaultsGoOnlyToMembersThatLackThem) {
    auto bare = std::make_shared<Fade>(nullptr, NONE, 0);
    auto own = std::make_shared<Fade>(std::make_shared<Thing>(), 300, 0);
    own->setTransition("easeOut");
    own->setDelay(50);
    auto ownClock = std::make_shared<platform::AnimationClock>();
    own->setClock(ownClock);
    Parallel group(thing, 500, {bare, own});
    group.setTransition("easeIn");
    group.setDelay(10);
    group.setClock(clock);
    group.play();
    EXPECT_EQ(bare->target(), thing);
    EXPECT_EQ(bare->duration(), 500);
    EXPECT_EQ(bare->transition(), "easeIn");
    EXPECT_EQ(bare->delay(), 10);
    EXPECT_EQ(bare->clock(), clock);
    EXPECT_NE(own->target(), thing);
    EXPECT_EQ(own->duration(), 300);
    EXPECT_EQ(own->transition(), "easeOut");
    EXPECT_EQ(own->delay(), 50);
    EXPECT_EQ(own->clock(), ownClock);
}

TEST_F(EffectsTest, RemovingANonMemberChangesNothing) {
    auto a = std::make_shared<Fade>(thing, 100, 0);
    auto stranger = std::make_shared<Fade>(thing, 100, 0);
    // With a single member, removing a stranger by position or by equal settings instead of by
    // identity would empty the list.
    Parallel group(nullptr, NONE, {a});
    group.remove(stranger);
    EXPECT_EQ(group.animations(), (AnimationList{a}));
    group.remove(a);
    EXPECT_TRUE(group.animations().empty());
}

// The inner sequence takes 100 + 100 ms, and beside it runs a 300 ms effect. The parallel ends
// with the longer one at 300 ms, the tail runs until 400 ms, and only then does the outermost
// group complete.
TEST_F(EffectsTest, GroupsNestedThreeDeepFinishInOrder) {
    std::vector<std::string> order;
    auto inner = std::make_shared<Sequence>(nullptr, NONE, AnimationList{std::make_shared<Animate>(thing, 100, "a", 1),
                                                                          std::make_shared<Animate>(thing, 100, "b", 1)});
    auto middle = std::make_shared<Parallel>(nullptr, NONE, AnimationList{inner, std::make_shared<Animate>(thing, 300, "c", 1)});
    auto tail = std::make_shared<Animate>(thing, 100, "d", 1);
    Sequence outer(nullptr, NONE, {middle, tail});
    outer.setClock(clock);
    outer.onComplete([&] { order.push_back("outer"); });
    outer.play();
    // The inner sequence is done here, but the 300 ms effect is not, so the tail has to wait.
    advanceMs(200);
    EXPECT_EQ((*thing)["b"], 1);
    EXPECT_FALSE(tail->isPlaying());
    advanceMs(100);
    EXPECT_TRUE(tail->isPlaying());
    EXPECT_TRUE(order.empty());
    advanceMs(100);
    EXPECT_EQ(order, (std::vector<std::string>{"outer"}));
    EXPECT_EQ((*thing)["d"], 1);
}

// Disposing in the middle of play has to stop the members too, or their tweens would stay on the
// clock. The test keeps its own pointer to the member to see that its target is gone.
TEST_F(EffectsTest, DisposeEmptiesTheGroupAndDisposesMembers) {
    auto a = std::make_shared<Fade>(thing, 1000, 0);
    Parallel group(thing, NONE, {a});
    group.setClock(clock);
    group.play();
    group.dispose();
    EXPECT_TRUE(group.animations().empty());
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(a->target());
    EXPECT_EQ(clock->size(), 0u);
}
