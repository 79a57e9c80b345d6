/*
 * Checks a button that charges with playing time, draws the charge as a ring of quads and, once
 * full, kills the enemies on a tap and starts again from zero. The tests move the clock with play,
 * then compare the charge, the last segment and the quads among the button's children. Enemy types
 * are registered before the game starts so that the waves bring none of their own, and a test
 * enters the enemy it needs. The help tests start the game a second time with help seven
 * forgotten, which makes the first full charge lead to that help.
 */
#include "game/play/MegaKillButton.hpp"
#include "game/play/help/HelpView7.hpp"

#include "gaming/components/Quad.hpp"

#include "support/GameViewTest.hpp"
#include "support/AbsentEnemy.hpp"
#include "support/TestEnemy.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace game;
using game_test::enterTestEnemy;

namespace {

class MegaKillButtonTest : public game_test::GameViewTest {
protected:
    MegaKillButtonTest() {
        game_test::registerTestEnemy(*game);  // the waves' spawns come to nothing
        game_test::registerAbsentEnemies(*game);  // the waves spawn nothing
        startGame();
    }
    MegaKillButton& button() { return game->megaKillButton(); }
    // Counts the ring's segments only: the face is a child too, but not a Quad, so the cast leaves
    // it out.
    std::size_t quadsOnButton() {
        std::size_t count = 0;
        for (const auto& child : button().children()) count += dynamic_cast<gaming::Quad*>(child.get()) != nullptr;
        return count;
    }
    void charge() {
        // A full charge takes 100000 ms; the extra frame makes sure the last step has passed that
        // mark. A failed ASSERT leaves only this helper, and the calling test goes on.
        play(100000 + FRAME_MS);
        ASSERT_EQ(button().ready(), MegaKillButton::FULL);
    }
    // A face-centre tap on the button.
    void tapButton() {
        const platform::Rectangle bounds = button().getBounds(stage.get());
        tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    }
};

TEST_F(MegaKillButtonTest, ARestartDrawsSegmentZeroAndThirtySecondsDrawUpToSegment108) {
    EXPECT_EQ(button().lastSegment(), 0);
    EXPECT_EQ(quadsOnButton(), 1u);
    // 30000 of 100000 ms is 0.3 of the ring, and 0.3 * 360 = 108. Segment zero is drawn from the
    // start, which makes 109 quads.
    play(30000 + FRAME_MS / 2);
    EXPECT_EQ(button().lastSegment(), 108);
    EXPECT_EQ(quadsOnButton(), 109u);
    EXPECT_FALSE(button().glowing());
}

TEST_F(MegaKillButtonTest, SegmentsLieAlongTheRingUnderTheFace) {
    play(1000);
    // Scales the ring's measures to the test's stage: the centre at 50 becomes about 23.5 and the
    // radius of 49 about 23.1.
    const double f = 640.0 / 1360;
    ASSERT_GE(quadsOnButton(), 4u);
    const auto& children = button().children();
    // Inserted at index 0: the latest first, the face last.
    EXPECT_EQ(dynamic_cast<gaming::Quad*>(children.back().get()), nullptr);
    const std::size_t count = quadsOnButton();
    for (std::size_t k = 0; k < count; ++k) {
        // Reads the quads from oldest to newest: with four of them, k = 0 takes children[3] and k
        // = 3 takes children[0], so k is also the segment's degree on the ring.
        const auto& quad = *children[count - 1 - k];
        const double angle = static_cast<double>(k) * std::numbers::pi / 180;
        EXPECT_NEAR(quad.x(), (50 + 49 * std::cos(angle)) * f, 1e-6) << k;
        EXPECT_NEAR(quad.y(), (50 + 49 * std::sin(angle)) * f, 1e-6) << k;
        const platform::Rectangle bounds = quad.getBounds(&button());
        EXPECT_NEAR(bounds.x + bounds.width / 2, quad.x(), 1e-6) << "centred on its point of the ring";
        EXPECT_NEAR(bounds.y + bounds.height / 2, quad.y(), 1e-6) << k;
        // A quarter turn from the radius lays the quad along the ring; pi / 360 is half a degree,
        // half of one segment's step.
        EXPECT_NEAR(quad.rotation(), angle + std::numbers::pi / 2 + std::numbers::pi / 360, 1e-6) << k;
        EXPECT_EQ(quad.blendMode(), platform::BlendMode::None);
        EXPECT_FALSE(quad.touchable());
    }
}

TEST_F(MegaKillButtonTest, AHundredSecondsCompleteTheRingAndLightTheButton) {
    charge();
    EXPECT_EQ(button().lastSegment(), 360);
    EXPECT_EQ(quadsOnButton(), 361u);
    EXPECT_TRUE(button().glowing());
}

TEST_F(MegaKillButtonTest, TheChargeStopsWithAPause) {
    play(10000);
    const double ready = button().ready();
    model->pause().setValue(true);
    play(20000);
    EXPECT_EQ(button().ready(), ready);
}

TEST_F(MegaKillButtonTest, ATapBeforeTheRingIsFullDoesNothing) {
    auto enemy = enterTestEnemy(*game, 384, 900);
    play(50000);
    tapButton();
    EXPECT_FALSE(enemy->killing());
    EXPECT_FALSE(sounding(GameSoundBundle::MEGA_KILL_SOUND));
}

TEST_F(MegaKillButtonTest, ATapOnAFullButtonFiresThePowerAndStartsCharging) {
    charge();
    auto enemy = enterTestEnemy(*game, 384, 900);
    // The ring is full and an enemy is present, so the pause is the one thing that can hold back
    // this tap. The same tap after the pause must fire.
    model->pause().setValue(true);
    tapButton();
    EXPECT_FALSE(enemy->killing()) << "not while paused";
    model->pause().setValue(false);
    tapButton();
    EXPECT_TRUE(sounding(GameSoundBundle::MEGA_KILL_SOUND));
    EXPECT_TRUE(enemy->killing());
    EXPECT_EQ(button().ready(), 0);
    EXPECT_EQ(button().lastSegment(), 0);
    EXPECT_EQ(quadsOnButton(), 1u);
    EXPECT_FALSE(button().glowing());
    // Firing the power also counts once towards the first bee queen mission.
    const auto queen = GameMissions::missionsOf(model->gameMissions().missionsBeeQueen()).front();
    EXPECT_EQ(queen->newValue(), 1);
}

class MegaKillButtonHelp : public MegaKillButtonTest {
protected:
    // The base constructor has already started a game. It is left first and the help forgotten
    // before the new start, so that this start finds help seven not yet learned.
    MegaKillButtonHelp() {
        leaveGame();
        forgetHelp(HelpView7::NUMBER);
        startGame();
    }
};

TEST_F(MegaKillButtonHelp, TheFirstFullChargeWaitsTenSecondsThenHelpSevenComesOnceAnEnemyIsThere) {
    charge();
    EXPECT_FALSE(button().touchable());
    play(12000);
    EXPECT_EQ(button().help(), nullptr) << "no enemy on the screen: it checks again every second";
    EXPECT_FALSE(button().touchable());
    enterTestEnemy(*game, 384, 900);
    // One check interval and a frame, enough to reach the next look for an enemy wherever the last
    // one fell.
    play(1000 + FRAME_MS);
    ASSERT_NE(button().help(), nullptr);
    EXPECT_TRUE(button().help()->isShown());
    EXPECT_TRUE(button().touchable());
    EXPECT_TRUE(model->pause().value());
    EXPECT_TRUE(model->helpPause().value());
}

TEST_F(MegaKillButtonHelp, WithAnEnemyOnTheScreenHelpSevenComesTenSecondsAfterTheRingIsFull) {
    enterTestEnemy(*game, 384, 900);
    charge();
    // charge() ran one frame past the full ring, so this stops one frame short of the ten seconds,
    // and the three frames below end two frames after them.
    play(10000 - 2 * FRAME_MS);
    EXPECT_EQ(button().help(), nullptr);
    play(3 * FRAME_MS);
    EXPECT_NE(button().help(), nullptr);
}

TEST_F(MegaKillButtonHelp, AnEnemyThatIsDyingDoesNotBringHelpSeven) {
    const auto enemy = enterTestEnemy(*game, 384, 900);
    charge();
    play(10000 - 2 * FRAME_MS);
    ASSERT_EQ(button().help(), nullptr);
    // Its death is under way when the help looks: the power would find nothing to kill.
    enemy->kill();
    play(3 * FRAME_MS);
    EXPECT_EQ(button().help(), nullptr);
    EXPECT_FALSE(model->pause().value());
    // Long enough for several of the one-second checks, first with the dying enemy and then with
    // an empty field.
    play(3000);
    EXPECT_EQ(button().help(), nullptr) << "the field is empty once the death is over";
    enterTestEnemy(*game, 384, 900);
    play(1000 + FRAME_MS);
    EXPECT_NE(button().help(), nullptr) << "a live enemy brings it at the next check";
}

TEST_F(MegaKillButtonHelp, ARestartForgetsThePendingHelp) {
    charge();
    // Leaves the game halfway through the ten-second wait.
    play(5000);
    leaveGame();
    startGame();
    EXPECT_TRUE(button().touchable());
    enterTestEnemy(*game, 384, 900);
    // Well past the rest of the old wait but far short of a new full charge, so only a help left
    // over from the first game could appear here.
    play(20000);
    EXPECT_EQ(button().help(), nullptr);
}

}  // namespace
