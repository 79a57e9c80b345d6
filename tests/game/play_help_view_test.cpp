/*
 * Plays whole games up to the moment where help 1, 5 or 7 comes up, and checks that play stops,
 * that the right touch ends it and that the help is then remembered as learned. Each fixture
 * clears its help's learned flag and then starts the game; those for helps 5 and 7 first register
 * test enemies so that the waves stay empty. Help 1 hangs on a blossom, help 5 on the enemy
 * manager and help 7 on the mega kill button, and the tests reach the overlay through that owner.
 * Leaving and restarting the game shows what carries over: the learned flag does, an unfinished
 * help and its pause do not.
 */
#include "game/play/BeeView.hpp"
#include "game/play/BlossomView.hpp"
#include "game/play/EnemyManager.hpp"
#include "game/play/MegaKillButton.hpp"
#include "game/play/help/HelpView1.hpp"
#include "game/play/help/HelpView5.hpp"
#include "game/play/help/HelpView7.hpp"

#include "support/GameViewTest.hpp"
#include "support/AbsentEnemy.hpp"
#include "support/TestEnemy.hpp"

#include <gtest/gtest.h>

using namespace game;

namespace {

class HelpViewTest : public game_test::GameViewTest {
protected:
    // The first blossom to bloom, once one has; none within `ms`.
    BlossomView* playUntilBloom(double ms = 8000) {
        // Looks after each single frame, so the caller gets the blossom in the frame its pollen
        // appears, before more play goes by.
        for (double t = 0; t < ms; t += FRAME_MS) {
            play(FRAME_MS);
            for (const auto& blossom : game->blossoms()) {
                if (blossom->hasPollen()) return blossom.get();
            }
        }
        return nullptr;
    }
    // Plays until help 5 is shown; false when it is not within `ms`.
    bool playUntilHelp5(double ms) {
        // Looks every 100 ms, so the help may have been up for as long as that when this returns
        // true; tests that time the help afterwards have to allow for it.
        for (double t = 0; t < ms; t += 100) {
            play(100);
            const auto& help = game->enemyManager().help();
            if (help && help->isShown()) return true;
        }
        return false;
    }
    bool paused() const { return model->pause().value(); }
};

class HelpView1Test : public HelpViewTest {
protected:
    HelpView1Test() {
        // Cleared before the start, so the game begins with the help still to learn.
        forgetHelp(HelpView1::NUMBER);
        startGame();
    }
};

TEST_F(HelpView1Test, TheFirstBloomOfAFirstGameStopsPlayUntilTheBlossomIsTapped) {
    BlossomView* blossom = playUntilBloom();
    ASSERT_NE(blossom, nullptr);
    ASSERT_NE(blossom->help(), nullptr);
    EXPECT_TRUE(blossom->help()->isShown());
    EXPECT_EQ(blossom->help()->helpLabel().textLocalized(), "Tap on blossoms with pollen to collect honey!");
    EXPECT_TRUE(paused());
    EXPECT_TRUE(model->helpPause().value());
    // Game time is compared exactly: a single frame of play slipping through the pause within the
    // three seconds would fail the test.
    const double time = game->currentTime();
    play(3000);
    EXPECT_EQ(game->currentTime(), time) << "play stands still";

    tap(20, 20);
    EXPECT_TRUE(paused()) << "a tap elsewhere does nothing";
    EXPECT_EQ(countOnScreen<BeeView>(), 0u);

    tap(*blossom);
    // One tap does two jobs: it lifts both pause flags and marks the help learned, and it also
    // reaches the blossom, which sends exactly one bee.
    EXPECT_FALSE(paused());
    EXPECT_FALSE(model->helpPause().value());
    EXPECT_TRUE(model->helpShowed(HelpView1::NUMBER));
    EXPECT_FALSE(blossom->help()->isShown());
    EXPECT_EQ(countOnScreen<BeeView>(), 1u) << "the same tap sends the bee";
    EXPECT_TRUE(blossom->collecting());
}

TEST_F(HelpView1Test, ItPointsAtTheBlossom) {
    BlossomView* blossom = playUntilBloom();
    ASSERT_NE(blossom, nullptr);
    const auto& hand = blossom->help()->hand();
    EXPECT_EQ(hand->parent(), game.get());
    // The hand stands 10 design units left of the blossom, about 4.7 pixels at 640/1360, and level
    // with it.
    EXPECT_NEAR(hand->x(), blossom->x() - 10 * 640.0 / 1360, 1e-9);
    EXPECT_NEAR(hand->y(), blossom->y(), 1e-9);
}

TEST_F(HelpView1Test, OnceLearnedItDoesNotComeAgain) {
    // This tap dismisses the help and so marks it learned, which is what the second game must
    // remember.
    tap(*playUntilBloom());
    leaveGame();
    startGame();
    BlossomView* blossom = playUntilBloom();
    ASSERT_NE(blossom, nullptr);
    EXPECT_EQ(blossom->help(), nullptr);
    EXPECT_FALSE(paused());
}

TEST_F(HelpView1Test, AHelpAbandonedByLeavingTheGameComesAgainInTheNextGame) {
    BlossomView* first = playUntilBloom();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->help()->isShown());
    leaveGame();  // through the pause pop-up's menu button: the game is left paused
    EXPECT_FALSE(model->helpShowed(HelpView1::NUMBER));
    startGame();
    // The last game ended with both pause flags on, so the new one has to start with them cleared
    // or it would stand still from its first frame.
    EXPECT_FALSE(paused());
    EXPECT_FALSE(model->helpPause().value()) << "a new game owes nothing to the last one's help";
    EXPECT_EQ(countOnScreen<HelpView1>(), 0u);
    BlossomView* again = playUntilBloom();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->help(), nullptr);
    EXPECT_TRUE(again->help()->isShown());
    EXPECT_EQ(countOnScreen<HelpView1>(), 1u);
}

class HelpView5Test : public HelpViewTest {
protected:
    HelpView5Test() {
        forgetHelp(HelpView5::NUMBER);
        game_test::registerTestEnemy(*game);  // the waves spawn nothing
        game_test::registerAbsentEnemies(*game);  // the waves spawn nothing
        startGame();
    }
};

TEST_F(HelpView5Test, ComesTenSecondsIntoTheSpawningOfWaveFour) {
    // One frame past 120 seconds, just after the step into wave 4: the overlay exists by then but
    // is not shown.
    play(120000 + FRAME_MS);
    ASSERT_EQ(game->enemyManager().wave(), 4);
    ASSERT_NE(game->enemyManager().help(), nullptr) << "made at the step into wave 4";
    EXPECT_FALSE(game->enemyManager().help()->isShown());
    // The help is due 20 seconds after the step. This stops one frame short of 140 seconds, and
    // the next play ends one frame past it, which pins the moment to two frames.
    play(20000 - 2 * FRAME_MS);
    EXPECT_FALSE(game->enemyManager().help()->isShown());
    play(2 * FRAME_MS);
    const auto& help = game->enemyManager().help();
    EXPECT_TRUE(help->isShown());
    EXPECT_EQ(help->helpLabel().textLocalized(), "Play with two hands to defend a hive.");
    EXPECT_EQ(help->hand()->parent(), nullptr) << "no hand";
    EXPECT_TRUE(paused());
    EXPECT_TRUE(model->helpPause().value());
}

TEST_F(HelpView5Test, IgnoresTouchesForTwoSecondsThenGoesOnAnyTouch) {
    ASSERT_TRUE(playUntilHelp5(145000));
    const auto help = game->enemyManager().help();
    // Detection lags by up to about 100 ms, so the overlay has now been up for 1900 to 2000 ms,
    // still within its two deaf seconds. The further 200 ms bring it to at least 2100.
    play(1900);
    tap(50, 600);
    EXPECT_TRUE(help->isShown());
    EXPECT_TRUE(paused());
    play(200);
    tap(50, 600);
    EXPECT_FALSE(help->isShown());
    EXPECT_FALSE(paused());
    EXPECT_FALSE(model->helpPause().value());
    EXPECT_TRUE(model->helpShowed(HelpView5::NUMBER));
}

TEST_F(HelpView5Test, AGameEndedBeforeItAppearedStartsTheNextWithoutItAndItComesAtWaveFourAgain) {
    // Five seconds after the step into wave 4 and fifteen before the help is due, so it is made
    // but not yet shown.
    play(125000);
    ASSERT_NE(game->enemyManager().help(), nullptr);
    ASSERT_FALSE(game->enemyManager().help()->isShown());
    leaveGame();
    startGame();
    EXPECT_EQ(game->enemyManager().help(), nullptr);
    EXPECT_FALSE(playUntilHelp5(60000)) << "not in the new game's first minute";
    EXPECT_FALSE(paused());
    // Adds to the minute already played: 60 + 85 = 145 seconds, five more than the 140 at which
    // the help is due.
    EXPECT_TRUE(playUntilHelp5(85000)) << "at its own wave 4";
}

TEST_F(HelpView5Test, OnceLearnedItDoesNotComeAgain) {
    ASSERT_TRUE(playUntilHelp5(145000));
    play(2100);
    tap(50, 600);
    leaveGame();
    startGame();
    // The search runs ten seconds past the 140 at which an unlearned help would show.
    EXPECT_FALSE(playUntilHelp5(150000));
}

class HelpView7Test : public HelpViewTest {
protected:
    HelpView7Test() {
        forgetHelp(HelpView7::NUMBER);
        game_test::registerTestEnemy(*game);
        game_test::registerAbsentEnemies(*game);  // the waves spawn nothing
        startGame();
    }
    MegaKillButton& button() { return game->megaKillButton(); }
};

TEST_F(HelpView7Test, PointsAtThePowerAndItsTapFiresThePower) {
    auto enemy = game_test::enterTestEnemy(*game, 384, 900);
    // Two frames past 110 seconds, with the test enemy on the field, the button's help must be up.
    play(110000 + 2 * FRAME_MS);
    const auto help = button().help();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isShown());
    EXPECT_EQ(help->helpLabel().textLocalized(), "Use power of Queen Bee to stop invasion.");
    EXPECT_TRUE(paused());
    const double f = 640.0 / 1360;
    // The hand aims at the middle of the button, less the 10 design units by which it is set to
    // the left.
    EXPECT_NEAR(help->hand()->x(), button().x() + button().width() / 2 - 10 * f, 1e-9);
    EXPECT_NEAR(help->hand()->y(), button().y() + button().height() / 2, 1e-9);

    tap(20, 300);
    EXPECT_TRUE(paused());
    // The enemy shows whether the power fired: untouched after a tap elsewhere, dying after the
    // tap on the button.
    EXPECT_FALSE(enemy->killing());

    tap(button());
    EXPECT_FALSE(paused());
    EXPECT_TRUE(model->helpShowed(HelpView7::NUMBER));
    EXPECT_FALSE(help->isShown());
    EXPECT_TRUE(enemy->killing()) << "the dismissing tap fires the power";
    EXPECT_EQ(button().ready(), 0);
    EXPECT_TRUE(sounding(GameSoundBundle::MEGA_KILL_SOUND));
}

}  // namespace
