// The automatic player's fingers: what each gesture reports, frame by frame, and when a finger may
// touch again.

#include "game/qa/Fingers.hpp"

#include "platform/display/Quad.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

using game::qa::Fingers;
using Kind = platform::PointerEvent::Kind;
using Report = std::tuple<Kind, int, float, float>;

namespace {

// Two fingers that report into a queue, with the test itself giving the time of each step. No
// stage takes part: what is compared is the reports alone.
struct FingersTest : ::testing::Test {
    static constexpr double REST_MS = 100;

    // What the fingers reported since the last call.
    std::vector<Report> reports() {
        // Taking the reports empties the queue, so each call returns only what is new.
        std::vector<Report> out;
        for (const auto& r : queue.take()) out.emplace_back(r.kind, r.id, r.x, r.y);
        return out;
    }

    platform::PointerQueue queue;
    Fingers fingers{[this](const platform::PointerEvent& touch) { queue.push(touch); }, 2, REST_MS};
};

TEST_F(FingersTest, ATapGoesDownAndLiftsAtTheNextStep) {
    fingers.step(0);
    fingers.tap(0, {10, 20});
    // Finger 0 reports as pointer 1 and finger 1 as pointer 2: the id is the index plus one.
    EXPECT_EQ(reports(), (std::vector<Report>{{Kind::Down, 1, 10.f, 20.f}}));
    fingers.step(16);
    EXPECT_EQ(reports(), (std::vector<Report>{{Kind::Up, 1, 10.f, 20.f}}));
    fingers.step(33);
    EXPECT_TRUE(reports().empty());
}

TEST_F(FingersTest, ASlideGoesDownMovesOnceAndLifts) {
    fingers.step(0);
    fingers.slide(1, {10, 50}, {90, 50});
    // The first step after the touch makes the single move to the end point, the second lifts
    // there.
    fingers.step(16);
    fingers.step(33);
    EXPECT_EQ(reports(), (std::vector<Report>{
                             {Kind::Down, 2, 10.f, 50.f}, {Kind::Move, 2, 90.f, 50.f}, {Kind::Up, 2, 90.f, 50.f}}));
}

TEST_F(FingersTest, AHoldStaysDownFollowsOnlyRealMovesAndLiftsWhereItIs) {
    fingers.step(0);
    const auto boss = std::make_shared<platform::Quad>(10, 10);
    fingers.hold(0, {100, 100}, game::qa::SeenId(boss));
    // A step would lift a tap here, but a hold stays down until lift is called.
    fingers.step(16);
    // A shift of 0.2 and 0.1 is too small to report; the next one, 4 and 2, gives the only Move.
    fingers.follow(0, {100.2, 100.1});
    fingers.follow(0, {104, 98});
    EXPECT_TRUE(fingers.holding(0) == game::qa::SeenId(boss));
    fingers.lift(0, 33);
    EXPECT_FALSE(fingers.holding(0));
    EXPECT_EQ(reports(), (std::vector<Report>{
                             {Kind::Down, 1, 100.f, 100.f}, {Kind::Move, 1, 104.f, 98.f}, {Kind::Up, 1, 104.f, 98.f}}));
}

TEST_F(FingersTest, AFingerRestsAfterLiftingWhileTheOtherIsFree) {
    fingers.step(0);
    ASSERT_EQ(fingers.free(0), 0);
    fingers.tap(0, {1, 1});
    EXPECT_EQ(fingers.free(0), 1) << "the other finger";
    fingers.tap(1, {2, 2});
    EXPECT_EQ(fingers.free(0), std::nullopt) << "both are down";
    fingers.step(16);
    EXPECT_EQ(reports().size(), 4u) << "both went down and lifted";
    // Both lifted at 16, so with a rest of 100 they are still resting at 115 and free at 116, when
    // the lowest index is given first.
    EXPECT_EQ(fingers.free(16 + REST_MS - 1), std::nullopt) << "both rest";
    EXPECT_EQ(fingers.free(16 + REST_MS), 0);
}

}  // namespace
