/*
 * Checks an effect that moves an element by animating its x and y layout values rather than its
 * position, so each step passes through the container's layout. The fixture places a box at (10,
 * 20) and drives the effect with a clock of its own, advanced by hand in milliseconds. The tests
 * read the layout values, and in places the resulting position, at chosen moments.
 */
#include "gaming/effects/Move.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

#include "support/TestBox.hpp"

#include "platform/core/Runtime.hpp"

#include <gtest/gtest.h>

using namespace gaming;

namespace {

// A laid-out element that effects can also address by property.
struct MovableBox : test_support::TestBox, platform::PropertyTarget {
    // Property access is a dummy: reads give 0 and writes are dropped. Motion seen in these tests
    // therefore has to come through the layouts.
    double getProperty(std::string_view) const override { return 0; }
    void setProperty(std::string_view, double) override {}
};

struct MoveTest : ::testing::Test {
    MoveTest() {
        parent.addElement(box, {$x(10).px(), $y(20).px()});
        move = std::make_shared<Move>(box);
        move->setClock(clock);
    }
    // The layout function's address serves as the key to the element's record for that axis.
    double xValue() const { return box->getLayout(&$x)->value(); }
    double yValue() const { return box->getLayout(&$y)->value(); }
    void advanceMs(double ms) { clock->advanceTime(ms / 1000.0); }

    platform::Runtime rt{platform::RuntimeOptions{.virtualTime = true}};
    std::shared_ptr<platform::AnimationClock> clock = std::make_shared<platform::AnimationClock>();
    test_support::TestBox parent{400, 400};
    std::shared_ptr<MovableBox> box = std::make_shared<MovableBox>();
    std::shared_ptr<Move> move;
};

}  // namespace

// Halfway through, x is 10 + 100 / 2 = 60 and y is 20 + 200 / 2 = 120. The unit has to survive the
// value changes.
TEST_F(MoveTest, MovesTheLayoutValuesSoTheElementIsLaidOutEveryStep) {
    move->toX = 110;
    move->toY = 220;
    move->setDuration(1000);
    move->play();
    advanceMs(500);
    EXPECT_DOUBLE_EQ(xValue(), 60);
    EXPECT_DOUBLE_EQ(yValue(), 120);
    EXPECT_DOUBLE_EQ(box->x(), 60);  // placed by the layout, not by the tween
    EXPECT_DOUBLE_EQ(box->y(), 120);
    EXPECT_EQ(box->getLayout(&$x)->getUnits(), "px");
}

// An axis whose target is left unset is skipped, both while playing and when end() forces the
// final values. Halfway, y is 20 + 80 / 2 = 60.
TEST_F(MoveTest, OnlyToYNeverTouchesX) {
    move->toY = 100;
    move->setDuration(400);
    move->play();
    advanceMs(200);
    EXPECT_DOUBLE_EQ(xValue(), 10);
    EXPECT_DOUBLE_EQ(yValue(), 60);
    move->end();
    EXPECT_DOUBLE_EQ(xValue(), 10);
    EXPECT_DOUBLE_EQ(yValue(), 100);
}

// play() writes the start value at once, and the motion begins only after 300 ms, so it ends at
// 400 ms.
TEST_F(MoveTest, FromValuesApplyAtOnceBeforeTheDelay) {
    move->fromX = 0;
    move->toX = 50;
    move->setDelay(300);
    move->setDuration(100);
    move->play();
    EXPECT_DOUBLE_EQ(xValue(), 0);
    advanceMs(300);
    EXPECT_DOUBLE_EQ(xValue(), 0);
    advanceMs(100);
    EXPECT_DOUBLE_EQ(xValue(), 50);
}

// The straight-line distance counts, not the sum of the axes: (190, 260) is 180 and 240 away,
// which makes 300, and 300 / 0.5 gives 600 ms.
TEST_F(MoveTest, SpeedGivesTheDurationFromTheDistance) {
    struct Case {
        double toX;
        double toY;
        double expectedMs;
    };
    // From (10, 20): 300 units at 0.5 units/ms; a missing axis plays the default second.
    for (const Case& c : {Case{10, 320, 600}, Case{190, 260, 600}, Case{AnimationBase::NONE, 320, 1000}}) {
        auto timed = std::make_shared<Move>(box, AnimationBase::NONE, c.toX, c.toY);
        timed->speed = 0.5;
        timed->setClock(clock);
        bool done = false;
        timed->onComplete([&] { done = true; });
        timed->play();
        advanceMs(c.expectedMs - 1);
        EXPECT_FALSE(done) << c.expectedMs;
        advanceMs(1);
        EXPECT_TRUE(done) << c.expectedMs;
        // NONE is a NaN. In that case no duration was derived from the speed, so there is none to
        // compare.
        if (!std::isnan(c.toX)) {
            EXPECT_DOUBLE_EQ(timed->duration(), c.expectedMs);  // kept for later plays
        }
        // All cases share one box, so it goes back to (10, 20) or the next distance would be
        // wrong.
        box->setLayoutValue(&$x, 10);
        box->setLayoutValue(&$y, 20);
    }
}

// Dropping the effect after 100 ms must also end its motion: a tween left on the clock would carry
// x on to 500.
TEST_F(MoveTest, MoveGoneMidPlayLeavesTheClockHarmless) {
    move->toX = 500;
    move->setDuration(1000);
    move->play();
    advanceMs(100);
    const double reached = xValue();
    move.reset();
    advanceMs(1000);
    EXPECT_DOUBLE_EQ(xValue(), reached);
}

TEST_F(MoveTest, AnotherTargetIsMovedFromThenOn) {
    auto other = std::make_shared<MovableBox>();
    parent.addElement(other, {$x(0).px(), $y(0).px()});
    move->toX = 100;
    move->setDuration(1000);
    move->play();
    advanceMs(1000);
    EXPECT_DOUBLE_EQ(xValue(), 100);

    // The next play starts from the new target's own value: halfway from 0 to 100 is 50.
    move->setTarget(other);
    move->play();
    advanceMs(500);
    EXPECT_DOUBLE_EQ(other->getLayout(&$x)->value(), 50);
    EXPECT_DOUBLE_EQ(other->x(), 50);
    EXPECT_DOUBLE_EQ(xValue(), 100);  // the first target stays where it was left
    advanceMs(500);

    // A target that is no visual element is not moved, and nothing fails.
    struct Plain : platform::PropertyTarget {
        double getProperty(std::string_view) const override { return 0; }
        void setProperty(std::string_view, double) override {}
    };
    move->setTarget(std::make_shared<Plain>());
    // A new goal of 0 would show at once if either earlier target were still being moved. Both
    // stay at 100.
    move->toX = 0;
    move->play();
    advanceMs(1000);
    EXPECT_DOUBLE_EQ(other->getLayout(&$x)->value(), 100);
    EXPECT_DOUBLE_EQ(xValue(), 100);
}
