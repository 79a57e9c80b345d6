/*
 * Pins down how futures, the completers that finish them and groups of futures behave. A completer
 * makes or takes a future, then completes it or reports progress on it; FutureAccess does the same
 * directly where no completer is needed. A group takes over the callbacks of its members, adds up
 * their progress and completes its own future after the last of them. Next-frame and delayed
 * futures depend on the runtime's frames and clocks, which the tests move with runFrame and
 * runFor.
 */
#include "pindra/async/Completer.hpp"
#include "pindra/async/DelayedCompleter.hpp"
#include "pindra/async/Future.hpp"
#include "pindra/async/GroupCompleter.hpp"
#include "pindra/async/NextFrameCompleter.hpp"
#include "pindra/async/internal/FutureAccess.hpp"

#include "platform/animation/AnimationClock.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Runtime.hpp"
#include "ten_ms_frames.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace pindra;
using internal::FutureAccess;

namespace {

class FutureTest : public ::testing::Test {
protected:
    // Frames come only from runFrame and runFor, so a test decides when a waiting future may
    // complete.
    platform::Runtime rt{tenMsFrames()};
};

// The values must hold std::string exactly: a string literal stored in a std::any is a const
// char*, and the cast would throw std::bad_any_cast.
std::vector<std::string> texts(const Values& values) {
    std::vector<std::string> out;
    for (const std::any& v : values) out.push_back(std::any_cast<std::string>(v));
    return out;
}

}  // namespace

TEST_F(FutureTest, OnlyTheLastCompletionCallbackRuns) {
    Completer completer;
    std::vector<int> calls;
    completer.future()->then([&] { calls.push_back(1); });
    // A future has a single completion slot, so this replaces the callback above instead of
    // joining it.
    completer.future()->then([&] { calls.push_back(2); });
    completer.complete();
    EXPECT_EQ(calls, std::vector<int>{2});
}

TEST_F(FutureTest, CallbackAttachedAfterCompletionNeverRuns) {
    auto future = Future::create();
    FutureAccess::complete(*future);
    bool called = false;
    // Completion is not remembered for latecomers, so callers must attach before the future can
    // complete.
    future->then([&] { called = true; });
    EXPECT_FALSE(called);
}

TEST_F(FutureTest, CallbackSetInsideTheRunningCallbackIsForgotten) {
    auto future = Future::create();
    int inner = 0;
    // The slot is emptied after the running callback returns, which also wipes what that callback
    // put there. Emptied beforehand, it would let the second completion run the inner callback.
    future->then([&] { future->then([&] { ++inner; }); });
    FutureAccess::complete(*future);
    FutureAccess::complete(*future);
    EXPECT_EQ(inner, 0);
}

TEST_F(FutureTest, CallbackReceivesTheValuesThenItsExtraArguments) {
    auto future = Future::create();
    std::vector<std::string> received;
    // The list after the callback holds extra arguments, added behind the values of the
    // completion. then() returns the same future, which allows chaining.
    auto same = future->then([&](const Values& values) { received = texts(values); },
                             {std::string("a"), std::string("b")});
    EXPECT_EQ(same, future);
    FutureAccess::complete(*future, {std::string("x"), std::string("y")});
    EXPECT_EQ(received, (std::vector<std::string>{"x", "y", "a", "b"}));
}

TEST_F(FutureTest, ProgressOfZeroIsRecordedButNotReported) {
    auto future = Future::create();
    std::vector<double> ratios;
    future->progress([&](double ratio) { ratios.push_back(ratio); });
    // A report of 0 out of 5 updates the record but does not reach the callback; 2 out of 5 later
    // arrives as 0.4.
    FutureAccess::sendProgress(*future, Progress(0, 5));
    ASSERT_TRUE(FutureAccess::currentProgress(*future).has_value());
    EXPECT_EQ(FutureAccess::currentProgress(*future)->total, 5);
    EXPECT_TRUE(ratios.empty());
    FutureAccess::sendProgress(*future, Progress(2, 5));
    EXPECT_EQ(ratios, std::vector<double>{0.4});
}

TEST_F(FutureTest, ProgressCallbackGetsItsExtraArgumentsAndIsForgottenOnCompletion) {
    auto future = Future::create();
    std::vector<std::string> extra;
    int reports = 0;
    future->progress(
        [&](double, const Values& values) {
            ++reports;
            extra = texts(values);
        },
        {std::string("member")});
    FutureAccess::sendProgress(*future, Progress(1, 2));
    FutureAccess::complete(*future);
    // Completion dropped the callback, so this report is recorded but not delivered.
    FutureAccess::sendProgress(*future, Progress(2, 2));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(extra, std::vector<std::string>{"member"});
    EXPECT_EQ(FutureAccess::currentProgress(*future)->current, 2);  // recorded even with nobody listening
}

TEST_F(FutureTest, CompleterMakesAFreshFutureAfterCompleting) {
    Completer completer;
    // The future is made on the first call of future(), so a new completer is not bound yet.
    EXPECT_FALSE(completer.isBound());
    auto first = completer.future();
    EXPECT_EQ(completer.future(), first);
    int calls = 0;
    first->then([&] { ++calls; });
    completer.complete();
    EXPECT_EQ(calls, 1);
    // Completing lets go of the future, so the next call of future() makes another one.
    EXPECT_FALSE(completer.isBound());
    EXPECT_NE(completer.future(), first);
}

TEST_F(FutureTest, ReleasedCompleterNoLongerReachesTheFuture) {
    Completer completer;
    auto future = completer.future();
    bool called = false;
    future->then([&] { called = true; });
    completer.release();
    completer.complete();
    // Completing the future directly shows that release also cleared its callback, not just the
    // completer's link to it.
    FutureAccess::complete(*future);
    EXPECT_FALSE(called);
}

TEST_F(FutureTest, CompleterBoundToAGivenFutureCompletesIt) {
    auto future = Future::create();
    bool called = false;
    future->then([&] { called = true; });
    // Binding to an existing future keeps the callback that was attached before.
    Completer completer(future);
    EXPECT_EQ(completer.future(), future);
    completer.complete();
    EXPECT_TRUE(called);
}

TEST_F(FutureTest, CompletesOnlyOnTheNextFrameTick) {
    int calls = 0;
    Future::nextFrame()->then([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    rt.runFrame();
    EXPECT_EQ(calls, 1);
    // Further frames must not complete it a second time.
    rt.runFor(100);
    EXPECT_EQ(calls, 1);
}

TEST_F(FutureTest, NextFrameAskedForDuringAFrameTickWaitsForTheFollowingTick) {
    std::vector<std::uint64_t> frames;
    Future::nextFrame()->then([&] {
        frames.push_back(rt.frameCount());
        // Asked for during frame 1, it must wait for frame 2, or a callback that keeps asking
        // could go on without end inside one tick.
        Future::nextFrame()->then([&] { frames.push_back(rt.frameCount()); });
    });
    rt.runFor(50);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(FutureTest, DelayWithoutAClockRunsOnRealTimeWhileClocksStand) {
    // Not yet added to the global clock, so it does not advance while the runtime runs.
    auto standingClock = std::make_shared<platform::AnimationClock>();
    double plainAt = -1, clockedAt = -1;
    Future::delay(0.5)->then([&] { plainAt = rt.msSinceLaunch(); });
    Future::delay(0.5, standingClock)->then([&] { clockedAt = rt.msSinceLaunch(); });
    rt.runFor(1000);
    EXPECT_DOUBLE_EQ(plainAt, 500);
    EXPECT_EQ(clockedAt, -1);
    // The clock joins at 1000 ms with its whole 0.5 s still to run, so the delay ends near 1500
    // ms. The check allows 10 ms, plus a little for rounding.
    rt.globalClock().add(standingClock);
    rt.runFor(600);
    EXPECT_NEAR(clockedAt, 1500, 10.0 + 1e-9);
}

TEST_F(FutureTest, DelayedCompleterNamesItsClock) {
    auto own = std::make_shared<platform::AnimationClock>();
    // With no clock given, the delay counts on the runtime's global clock.
    EXPECT_EQ(DelayedCompleter::create(1)->clock(), rt.globalClockPtr());
    auto onOwn = DelayedCompleter::create(2, own);
    EXPECT_EQ(onOwn->clock(), own);
    EXPECT_EQ(onOwn->delay(), 2);
}

TEST_F(FutureTest, GroupProgressCountsSilentMembersAsOneUnit) {
    Completer silent, reporting, waiting;
    auto group = Future::forEach({silent.future(), reporting.future(), waiting.future()});
    std::vector<double> ratios;
    group->progress([&](double ratio) { ratios.push_back(ratio); });
    // The group's total is now 1 + 4 + 1 = 6, as members without a report count as one unit. This
    // report gives 1/6, and the completion of the silent member gives 2/6.
    reporting.sendProgress(Progress(1, 4));
    silent.complete();
    EXPECT_EQ(ratios, (std::vector<double>{1.0 / 6, 2.0 / 6}));
    EXPECT_EQ(FutureAccess::currentProgress(*group)->current, 2);
    EXPECT_EQ(FutureAccess::currentProgress(*group)->total, 6);
}

TEST_F(FutureTest, GroupKeepsTheReportOfAMemberWhoseFutureIsGone) {
    auto gone = std::make_unique<Completer>();
    Completer other;
    auto group = Future::forEach({gone->future(), other.future()});
    gone->sendProgress(Progress(3, 4));
    gone->complete();
    gone.reset();  // nothing holds the member's future any more
    other.sendProgress(Progress(1, 2));
    // The completed member still counts with its last report, 3 of 4, not as 4 of 4. With 1 of 2
    // from the other, that makes 4 of 6.
    EXPECT_EQ(FutureAccess::currentProgress(*group)->current, 4);
    EXPECT_EQ(FutureAccess::currentProgress(*group)->total, 6);
}

TEST_F(FutureTest, GroupIgnoresFullMemberReportsUntilTheMemberCompletes) {
    Completer a, b;
    auto group = Future::forEach({a.future(), b.future()});
    int reports = 0;
    group->progress([&](double) { ++reports; });
    // A member's report of 4 out of 4 is held back, so that its end is reported once, by its
    // completion.
    a.sendProgress(Progress(4, 4));
    EXPECT_EQ(reports, 0);
    a.complete();
    EXPECT_EQ(reports, 1);
}

TEST_F(FutureTest, AppendDropsCompletedMembersFromTheSums) {
    Completer a, b, c, d;
    auto group = GroupCompleter::create({a.future(), b.future(), c.future()});
    a.complete();
    EXPECT_EQ(group->completedCount(), 1u);
    // Appending drops the completed member from the count and from the sums: b, c and d remain,
    // one unit each, so progress goes back to 0 of 3.
    group->append({d.future()});
    EXPECT_EQ(group->completedCount(), 0u);
    EXPECT_EQ(FutureAccess::currentProgress(*group->future())->current, 0);
    EXPECT_EQ(FutureAccess::currentProgress(*group->future())->total, 3);
    b.complete();
    EXPECT_EQ(FutureAccess::currentProgress(*group->future())->current, 1);
}

TEST_F(FutureTest, GroupCompletesOnceWhenItsLastMemberCompletes) {
    int calls = 0;
    // All three members are due in the same tick, and the group completes within that tick, not
    // one frame later.
    auto group = Future::forEach({Future::nextFrame(), Future::nextFrame(), Future::nextFrame()});
    group->then([&] { ++calls; });
    rt.runFrame();
    EXPECT_EQ(calls, 1);
    rt.runFor(100);
    EXPECT_EQ(calls, 1);
}

TEST_F(FutureTest, GroupWaitsForEveryMemberAndTakesOverTheirCallbacks) {
    Completer first, second;
    bool memberCallback = false, groupDone = false;
    first.future()->then([&] { memberCallback = true; });
    // The group puts its own callback in each member's single slot, so the one set on the first
    // member above is lost.
    Future::forEach({first.future(), second.future()})->then([&] { groupDone = true; });
    first.complete();
    EXPECT_FALSE(memberCallback);
    EXPECT_FALSE(groupDone);
    second.complete();
    EXPECT_TRUE(groupDone);
}

TEST_F(FutureTest, EmptyGroupCompletesOnTheNextFrame) {
    int calls = 0;
    // The wait for a frame gives the caller time to attach a callback, which would never run if
    // the group completed at once.
    Future::forEach({})->then([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    rt.runFrame();
    EXPECT_EQ(calls, 1);
    rt.runFor(100);
    EXPECT_EQ(calls, 1);
}

TEST_F(FutureTest, EmptyGroupGivenMembersBeforeTheFrameWaitsForThem) {
    Completer late;
    auto group = GroupCompleter::create();
    bool done = false;
    group->future()->then([&] { done = true; });
    // Members added before the frame call off the completion that an empty group has pending.
    group->append({late.future()});
    rt.runFor(100);
    EXPECT_FALSE(done);
    late.complete();
    EXPECT_TRUE(done);
}

TEST_F(FutureTest, GroupLeavesOutAMissingFuture) {
    platform::LogCapture log;
    Completer only;
    bool done = false;
    // The null entry is logged and not counted, so the group waits for the other member alone.
    Future::forEach({nullptr, only.future()})->then([&] { done = true; });
    only.complete();
    EXPECT_TRUE(done);
    EXPECT_TRUE(log.contains("left out"));
}

TEST_F(FutureTest, FutureGivenTwiceToAGroupCompletesItOnce) {
    Completer shared, other;
    int calls = 0;
    // Three entries but two distinct futures: the group must neither wait for a third completion
    // nor finish twice.
    Future::forEach({shared.future(), other.future(), shared.future()})->then([&] { ++calls; });
    other.complete();
    shared.complete();
    EXPECT_EQ(calls, 1);
}
