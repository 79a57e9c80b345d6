// The help overlays that come up on enemies: help 2 on a ground bug, help 3 on the first flying
// bug, help 4 on a spider and help 6 on the first boss; each shown by its enemy's wait and
// dismissed only by the action it teaches, which then also acts in the game.

#include "game/model/missions/MissionType.hpp"
#include "game/play/LifeView.hpp"
#include "game/play/enemies/Boss1View.hpp"
#include "game/play/enemies/Spider1View.hpp"
#include "game/play/help/HelpView2.hpp"
#include "game/play/help/HelpView3.hpp"
#include "game/play/help/HelpView4.hpp"
#include "game/play/help/HelpView6.hpp"

#include "support/EnemyKindTest.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace game;
using game_test::Side;

namespace {

// Sends in one enemy, waits for its help and keeps the overlay in a member, so that the checks can
// still read its state after it has left the screen.
class HelpOnAnEnemy : public game_test::EnemyKindTest {
protected:
    // The enemy sent in with its help still to learn, and the help that came up on it.
    template <class Help, class Kind = EnemyView>
    std::shared_ptr<Kind> enterAndWaitForHelp(const char* key, Side side = Side::Left) {
        // The flag has to be cleared before the enemy enters, since a learned help does not come
        // up and the wait below would run out.
        forgetHelp(Help::NUMBER);
        auto enemy = enter<Kind>(key, side);
        playUntil([&] { return enemy->help() != nullptr; }, 5000);
        // The cast gives null both when no help came within five seconds and when one of another
        // kind did, so a wrong overlay is reported as missing too.
        help = std::dynamic_pointer_cast<Help>(enemy->help());
        // A function that returns a value can't use the ASSERT macros, so this records the failure
        // and carries on; callers then stop at their own check of helpShown.
        if (!help) ADD_FAILURE() << "no help came up";
        return enemy;
    }
    // Also false when no overlay was found, so it can be asked after a failed wait.
    bool helpShown() const { return help && help->isShown(); }
    bool paused() const { return model->pause().value(); }
    // The panel's distance from the bottom of the screen, and its centre line.
    double panelBottom() const { return screen().height - help->getBounds(game.get()).bottom(); }
    double panelCentreX() const {
        const platform::Rectangle panel = help->getBounds(game.get());
        return panel.x + panel.width / 2;
    }
    // Checks the whole of a dismissal: learned flag set, panel and hand gone, both pause flags
    // off. A help that leaves one of them behind fails here.
    void expectDismissed(int number) {
        EXPECT_TRUE(model->helpShowed(number));
        EXPECT_FALSE(help->isShown());
        EXPECT_EQ(help->hand()->parent(), nullptr);
        EXPECT_FALSE(paused());
        EXPECT_FALSE(model->helpPause().value());
    }

    // Held here as well as by the enemy, whose own pointer is empty once the game has been left.
    std::shared_ptr<HelpViewBase> help;
};

TEST_F(HelpOnAnEnemy, Help2PointsAtTheGroundBugAndTheTapThatDismissesItHitsTheBug) {
    auto bug = enterAndWaitForHelp<HelpView2>(GameFactory::BUG2);
    ASSERT_TRUE(helpShown());
    EXPECT_TRUE(paused());
    EXPECT_EQ(help->helpLabel().text(), "${help2}");
    EXPECT_NEAR(panelBottom(), std::floor(rcpx(400)), 1);
    EXPECT_NEAR(panelCentreX(), screen().width / 2.0, 1);
    EXPECT_NEAR(help->hand()->x(), bug->x() - rcpx(10), 1e-9);
    EXPECT_NEAR(help->hand()->y(), bug->y(), 1e-9);

    // This point is away from the bug, so the overlay must stay up and the help must remain
    // unlearned.
    tap(screen().width / 2.0, 100);
    EXPECT_TRUE(helpShown()) << "a tap elsewhere";
    EXPECT_TRUE(paused());
    EXPECT_FALSE(model->helpShowed(HelpView2::NUMBER));

    tapOn(*bug);
    expectDismissed(HelpView2::NUMBER);
    // A touch that acted both through the overlay and on the bug itself would leave less than 80.
    EXPECT_EQ(bug->life(), 80) << "the dismissing tap hits, once";
}

TEST_F(HelpOnAnEnemy, Help2OnTheFirstGroundBugKillsItWithTheDismissingTap) {
    auto bug = enterAndWaitForHelp<HelpView2>(GameFactory::BUG1);
    // The probe is in place before the tap, so the report of the kill is caught; a single entry of
    // 1 means the bug was counted once.
    const auto smashed = probe(MissionType::MISSION_GROUND_BUG_SMASHER);
    tapOn(*bug);
    expectDismissed(HelpView2::NUMBER);
    EXPECT_TRUE(bug->killing());
    EXPECT_EQ(smashed->reports, std::vector<double>{1});
}

TEST_F(HelpOnAnEnemy, Help3TakesTwoTapsTheFirstHurtingWhilePlayStaysStopped) {
    auto bug = enterAndWaitForHelp<HelpView3>(GameFactory::FLY_BUG1);
    ASSERT_TRUE(helpShown());
    EXPECT_EQ(help->helpLabel().text(), "${help3}");
    EXPECT_NEAR(panelBottom(), std::floor(rcpx(600)), 1);
    EXPECT_NEAR(help->hand()->x(), bug->x() - rcpx(10), 1e-9);
    const double x = bug->x();

    // Clears earlier sounds, so the hit sound found below comes from this tap.
    silenceSounds();
    tapOn(*bug);
    EXPECT_TRUE(helpShown());
    EXPECT_TRUE(paused()) << "play stays stopped";
    EXPECT_TRUE(model->helpPause().value());
    // The overlay keeps its own count of taps: 1 after the first, and back to 0 once the second
    // has dismissed it.
    EXPECT_EQ(std::static_pointer_cast<HelpView3>(help)->taps(), 1);
    ASSERT_NE(bug->lifeBar(), nullptr);
    EXPECT_TRUE(bug->lifeBar()->visible());
    // The first tap takes half the bug's life although play is stopped, and that is why the second
    // one can kill.
    EXPECT_DOUBLE_EQ(bug->lifeBar()->life(), 0.5);
    EXPECT_TRUE(sounding(GameSoundBundle::HIT_SOUND));
    play(500);
    // The position is compared exactly over half a second: the tap that hurt the bug must not have
    // let it move on.
    EXPECT_EQ(bug->x(), x) << "frozen";

    tapOn(*bug);
    expectDismissed(HelpView3::NUMBER);
    EXPECT_TRUE(bug->killing()) << "the second tap kills, once";
    EXPECT_EQ(std::static_pointer_cast<HelpView3>(help)->taps(), 0);
    // The death takes its usual time, which shows that dismissing the help really set play going
    // again.
    const double dying = playUntil([&] { return !onField(*bug); });
    EXPECT_NEAR(dying, EnemyView::DEATH_MS, 2 * FRAME_MS) << "as play goes on";
}

TEST_F(HelpOnAnEnemy, Help3IgnoresTapsElsewhere) {
    auto bug = enterAndWaitForHelp<HelpView3>(GameFactory::FLY_BUG1);
    tap(screen().width / 2.0, 100);
    // A miss must not count towards the two taps, or a single hit after it would end the help.
    EXPECT_EQ(std::static_pointer_cast<HelpView3>(help)->taps(), 0);
    EXPECT_EQ(bug->life(), EnemyView::FULL_LIFE);
}

class Help4 : public HelpOnAnEnemy {
protected:
    Help4() {
        // Asks for the concrete spider type because the tests need its thread. The probes follow
        // once the help is up and before any slide is made.
        spider = enterAndWaitForHelp<HelpView4, Spider1View>(GameFactory::SPIDER1);
        webs = probe(MissionType::MISSION_SPIDER_WEB);
        killed = probe(MissionType::MISSION_SPIDER_KILLER);
    }
    // Moves in a single step, so the thread is passed between two touch points; a cut has to be
    // found from the line between them, not from a touch landing on the thread.
    void slideAt(double y, double fromX, double toX) {
        touchDown(fromX, y);
        touchMove(toX, y);
        touchUp(toX, y);
    }
    // Worked out at each call from the thread's present bounds, so it stays right if the spider
    // has moved since.
    double threadMiddleY() const {
        const platform::Rectangle thread = spider->thread().getBounds(game.get());
        return thread.y + thread.height / 2;
    }

    std::shared_ptr<Spider1View> spider;
    std::shared_ptr<game_test::ReportProbe> webs;
    std::shared_ptr<game_test::ReportProbe> killed;
};

TEST_F(Help4, SweepsAHandAcrossTheMiddleOfTheScreen) {
    ASSERT_TRUE(helpShown());
    EXPECT_EQ(help->helpLabel().text(), "${help4}");
    EXPECT_NEAR(panelBottom(), std::floor(rcpx(800)), 1);
    const double middle = screen().width / 2.0;
    // The hand is 600 design units above the bottom and the panel's edge 800, so it sweeps 200
    // units below the panel, from 100 left of the middle to 100 right of it.
    EXPECT_NEAR(help->hand()->x(), middle - rcpx(100), 1e-9);
    EXPECT_NEAR(help->hand()->y(), screen().height - rcpx(600), 1e-9);
    play(500);
    EXPECT_NEAR(help->hand()->x(), middle, 1.5) << "half-way, while the game is paused";
    // Stops one frame short of a full second, with the hand almost at the right end. Two frames
    // later it is just past the second and back at the left: the sweep jumps back and does not
    // swing.
    play(500 - FRAME_MS);
    EXPECT_GT(help->hand()->x(), middle + rcpx(100) - 2);
    play(2 * FRAME_MS);
    EXPECT_LT(help->hand()->x(), middle - rcpx(100) + 2) << "each sweep starts again at the left";
}

TEST_F(Help4, ASlideThatMissesLeavesTheGamePaused) {
    const platform::Rectangle thread = spider->thread().getBounds(game.get());
    // Two near misses: the first crosses the whole width 5 pixels above the thread, the second is
    // at the right height but stops 2 pixels short of it.
    slideAt(thread.y - 5, 5, screen().width - 5.0);
    slideAt(threadMiddleY(), 5, thread.x - 2);
    EXPECT_TRUE(helpShown());
    EXPECT_TRUE(paused());
    EXPECT_FALSE(spider->killing());
}

TEST_F(Help4, ASlideAcrossTheThreadDismissesItAndKillsTheSpiderOutsideTheWebCount) {
    slideAt(threadMiddleY(), 5, screen().width - 5.0);
    expectDismissed(HelpView4::NUMBER);
    EXPECT_TRUE(spider->killing());
    EXPECT_TRUE(sounding(GameSoundBundle::SPIDER_HIT_SOUND));
    EXPECT_EQ(killed->reports, std::vector<double>{1});
    // Gives a web report two frames to arrive; the test below finds one after a single frame, so
    // an empty list here means none was made.
    play(2 * FRAME_MS);
    EXPECT_TRUE(webs->reports.empty()) << "the help's cut is not a web cut";
    EXPECT_EQ(game->spiderWebCount, 0u);
}

TEST_F(Help4, ALaterSpiderIsCutByTheGameAgain) {
    // Gets the help out of the way. This cut adds nothing to the web count, so the single report
    // at the end belongs to the second spider.
    slideAt(threadMiddleY(), 5, screen().width - 5.0);
    auto next = enter<Spider1View>(GameFactory::SPIDER2);
    play(500);
    // Checked first, so that a spider that can't be cut yet fails here and not at the kill below.
    ASSERT_TRUE(next->cutEnabled());
    const platform::Rectangle thread = next->thread().getBounds(game.get());
    slideAt(thread.y + thread.height / 2, 5, screen().width - 5.0);
    EXPECT_TRUE(next->killing());
    play(FRAME_MS);
    EXPECT_EQ(webs->reports, std::vector<double>{1});
}

TEST_F(HelpOnAnEnemy, Help6PointsAtTheMiddleOfTheBossAndItsTouchStartsTheHold) {
    auto boss = enterAndWaitForHelp<HelpView6, Boss1View>(GameFactory::BOSS1);
    ASSERT_TRUE(helpShown());
    EXPECT_EQ(help->helpLabel().text(), "${help6}");
    EXPECT_NEAR(panelBottom(), std::floor(rcpx(400)), 1);
    EXPECT_NEAR(help->hand()->x(), boss->x() - rcpx(10), 1e-9);
    // A quarter of the boss's height above its position, unlike helps 2 and 3, whose hand is
    // offset sideways from the bug's own position.
    EXPECT_NEAR(help->hand()->y(), boss->y() - boss->height() / 4, 1e-9);

    // The finger goes down and is not lifted, since the test needs the same touch to go on as the
    // hold.
    touchDown(boss->x(), boss->y());
    expectDismissed(HelpView6::NUMBER);
    EXPECT_TRUE(boss->holding()) << "the dismissing touch is held";
    play(10 * FRAME_MS);
    // Ten frames of holding have brought the life down to 94, so the hold keeps working after the
    // overlay has gone.
    EXPECT_NEAR(boss->lifeNumber(), 94, 1e-6);
}

TEST_F(HelpOnAnEnemy, Help6HoldsTheHandPressedBeforeLettingGo) {
    enterAndWaitForHelp<HelpView6, Boss1View>(GameFactory::BOSS1);
    const auto& hand = *help->hand();
    // The hand is pressed by 1 second, still pressed at 2.5 and released by 4, a longer cycle than
    // the two-second pulse of a tap help.
    play(1000);
    EXPECT_NEAR(hand.scaleX(), 0.9, 0.01) << "pressed";
    play(1500);
    EXPECT_NEAR(hand.scaleX(), 0.9, 0.01) << "held";
    play(1500);
    EXPECT_NEAR(hand.scaleX(), 1, 0.01) << "let go";
}

// The help's target leaves, or the game ends: the overlay goes with it, and the help, never
// learned, comes again.
struct AbandonedCase {
    const char* key;
    int help;
};

// GoogleTest finds this by argument-dependent lookup and prints the case as "help 2"; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const AbandonedCase& abandoned, std::ostream* out) { *out << "help " << abandoned.help; }

// Adds only the parameter interface, because the fixture already derives from testing::Test and
// TestWithParam would bring in a second one.
class AnAbandonedHelp : public HelpOnAnEnemy, public ::testing::WithParamInterface<AbandonedCase> {
protected:
    void enterWithHelp() {
        // The help's type is a template argument and has to be known at compile time, so the
        // number picks one of four instantiations. A new number without its own case falls to help
        // 6, and the cast then reports no help.
        switch (GetParam().help) {
            case HelpView2::NUMBER: enemy = enterAndWaitForHelp<HelpView2>(GetParam().key); break;
            case HelpView3::NUMBER: enemy = enterAndWaitForHelp<HelpView3>(GetParam().key); break;
            case HelpView4::NUMBER: enemy = enterAndWaitForHelp<HelpView4>(GetParam().key); break;
            default: enemy = enterAndWaitForHelp<HelpView6>(GetParam().key); break;
        }
    }
    std::shared_ptr<EnemyView> enemy;
};

TEST_P(AnAbandonedHelp, GoesWithItsEnemyAndComesAgainInTheNextGame) {
    enterWithHelp();
    ASSERT_TRUE(helpShown());
    // A second pointer, because enterWithHelp overwrites the member with the next game's overlay.
    const auto first = help;
    leaveGame();  // through the pause pop-up's menu button
    EXPECT_FALSE(first->isShown());
    EXPECT_EQ(first->hand()->parent(), nullptr);
    EXPECT_EQ(enemy->help(), nullptr);
    EXPECT_FALSE(model->helpShowed(GetParam().help));

    startGame();
    // Pauses the enemy manager alone; the game itself must be running, as the next line checks.
    game->enemyManager().pause();
    EXPECT_FALSE(paused());
    enterWithHelp();
    EXPECT_TRUE(helpShown()) << "shown again";
    // The first overlay is still held, so the new one can't have been given its address and the
    // comparison is sound.
    EXPECT_NE(help, first) << "an overlay is used once";
}

TEST_P(AnAbandonedHelp, GoesWhenTheEnemyIsReleased) {
    enterWithHelp();
    ASSERT_TRUE(helpShown());
    // Releasing the enemy alone, with the game still on, must take the overlay, its listener and
    // its hand away.
    enemy->release();
    EXPECT_FALSE(help->isShown());
    EXPECT_FALSE(help->isListening());
    EXPECT_EQ(countOnScreen<HelpViewBase>(), 0u);
    EXPECT_EQ(help->hand()->parent(), nullptr);
}

// The last argument names the runs help2, help3 and so on. GoogleTest needs these names to be
// unique within the suite, so a second case for the same help would need another scheme.
INSTANTIATE_TEST_SUITE_P(Helps, AnAbandonedHelp,
                         ::testing::Values(AbandonedCase{GameFactory::BUG1, HelpView2::NUMBER},
                                           AbandonedCase{GameFactory::FLY_BUG1, HelpView3::NUMBER},
                                           AbandonedCase{GameFactory::SPIDER1, HelpView4::NUMBER},
                                           AbandonedCase{GameFactory::BOSS1, HelpView6::NUMBER}),
                         [](const auto& info) { return "help" + std::to_string(info.param.help); });

// A touch the player made before the overlay was drawn reaches the game in the very frame the
// overlay comes up: it must not answer an overlay the player has not seen.
class AHelpNotYetDrawn : public HelpOnAnEnemy, public ::testing::WithParamInterface<AbandonedCase> {
protected:
    // Plays until the enemy's help comes up; `touch` runs in the input step of that frame.
    void touchInTheFrameTheHelpComes(const std::function<void()>& touch) {
        bool touched = false;
        // Runs in the input step of each frame and does nothing until the enemy has its help. The
        // flag then lets the touch through once; otherwise it would be repeated in the frames that
        // follow.
        const auto input = rt.addPhaseHandler(platform::FramePhase::Input, [&](double) {
            if (touched || !enemy->help()) return;
            touched = true;
            touch();
        });
        playUntil([&] { return touched; }, 5000);
        // Removed before the assertion, which returns at once on failure: the handler refers to
        // local variables and must not outlive this function.
        rt.removePhaseHandler(input);
        // Leaves this helper but not the test that called it; the overlay pointer stays empty
        // then, which helpShown allows for.
        ASSERT_TRUE(touched) << "no help came up";
        help = enemy->help();
    }
    double threadMiddleY() const {
        // The cast is unchecked, so this may be called only when the enemy is a spider, as in the
        // slide branch of the test below.
        const platform::Rectangle thread = std::static_pointer_cast<Spider1View>(enemy)->thread().getBounds(game.get());
        return thread.y + thread.height / 2;
    }

    std::shared_ptr<EnemyView> enemy;
};

TEST_P(AHelpNotYetDrawn, IgnoresATouchMadeBeforeItCameUpAndHearsTheNextOne) {
    const int number = GetParam().help;
    forgetHelp(number);
    enemy = enter(GetParam().key);
    const bool slide = number == HelpView4::NUMBER;
    // Reads the enemy's position when it is called, not here, so the same touch is right both in
    // the frame the help comes and after it.
    auto touch = [&] {
        if (slide) {
            touchDown(5, threadMiddleY());
            touchMove(screen().width - 5.0, threadMiddleY());
            touchUp(screen().width - 5.0, threadMiddleY());
        } else {
            tapOn(*enemy);
        }
    };
    touchInTheFrameTheHelpComes(touch);
    EXPECT_TRUE(helpShown());
    EXPECT_TRUE(paused());
    EXPECT_FALSE(model->helpShowed(number));
    // Neither the overlay nor the enemy may answer the early touch: full life shows that it did
    // not slip past the overlay to the game.
    EXPECT_EQ(enemy->life(), EnemyView::FULL_LIFE) << "the touch did nothing to the enemy";
    EXPECT_FALSE(enemy->killing());

    // Drawn once, it hears the same touches.
    const int touches = number == HelpView3::NUMBER ? HelpView3::TAPS : 1;
    for (int n = 0; n < touches; ++n) touch();
    EXPECT_TRUE(model->helpShowed(number));
    EXPECT_FALSE(helpShown());
}

// Help 2 runs here on BUG2 and above on BUG1; both bring it up.
INSTANTIATE_TEST_SUITE_P(Helps, AHelpNotYetDrawn,
                         ::testing::Values(AbandonedCase{GameFactory::BUG2, HelpView2::NUMBER},
                                           AbandonedCase{GameFactory::FLY_BUG1, HelpView3::NUMBER},
                                           AbandonedCase{GameFactory::SPIDER1, HelpView4::NUMBER},
                                           AbandonedCase{GameFactory::BOSS1, HelpView6::NUMBER}),
                         [](const auto& info) { return "help" + std::to_string(info.param.help); });

}  // namespace
