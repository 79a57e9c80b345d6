// Bosses: the hold and the healing, tick by tick; the power; the pivots and the larger touch area;
// the second boss's zigzag; the wait before help 6.

#include "game/model/missions/MissionType.hpp"
#include "game/play/LifeView.hpp"
#include "game/play/enemies/Boss1View.hpp"
#include "game/play/enemies/Boss2View.hpp"
#include "game/play/help/HelpView6.hpp"

#include "support/EnemyKindTest.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace game;
using game_test::Side;

namespace {

// Drives bosses with a simulated finger and checks their life, place and departure after exact
// numbers of frames. The suite run on both kinds enters a boss, puts the finger down with holdOn,
// plays with ticks so that the finger follows the walk, and lifts it with letGo. A held tick costs
// 0.6 life and a free tick gives back 0.1; the expected life values follow from these two rates.
// The suites for a single kind enter their own boss and cover what differs, such as the pivot, the
// help and the path.
class Bosses : public game_test::EnemyKindTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Enters the parameter's kind on the first call and keeps it, so a later call gives the same
    // boss instead of putting a second one on the field.
    std::shared_ptr<Boss1View> boss() {
        if (!boss_) boss_ = enter<Boss1View>(GetParam());
        return boss_;
    }
    // A finger put down on the boss's position and held there, following the boss as it walks.
    void holdOn(const Boss1View& boss) {
        touchDown(boss.x(), boss.y());
        followed_ = &boss;
    }
    // Call it only after holdOn, which sets followed_. Clearing followed_ keeps later ticks from
    // moving a finger that is already up.
    void letGo() {
        touchUp(followed_->x(), followed_->y());
        followed_ = nullptr;
    }
    // Frames, each one tick of the game clock.
    void ticks(int count) {
        for (int tick = 0; tick < count; ++tick) {
            // The finger moves before the frame is played. Left where it went down, it would in
            // time lie off the walking boss, which would then heal instead of losing life.
            if (followed_) touchMove(followed_->x(), followed_->y());
            play(FRAME_MS);
        }
    }

private:
    std::shared_ptr<Boss1View> boss_;
    // Does not own the boss; boss_ keeps it alive while the finger follows it.
    const Boss1View* followed_ = nullptr;
};

// 165 ticks cost 165 * 0.6 = 99 and leave 1; the next one leaves 0.4. Death is decided on the
// rounded life, so the boss dies although its exact life is still above 0.
TEST_P(Bosses, AHeldFullBossDiesOnTheHundredAndSixtySixthTick) {
    auto held = boss();
    holdOn(*held);
    EXPECT_TRUE(held->holding());
    ticks(165);
    EXPECT_NEAR(held->lifeNumber(), 1.0, 1e-6);
    EXPECT_EQ(held->life(), 1);
    EXPECT_FALSE(held->killing());
    ASSERT_NE(held->lifeBar(), nullptr);
    EXPECT_TRUE(held->lifeBar()->visible());
    EXPECT_NEAR(held->lifeBar()->life(), 0.01, 1e-9);
    silenceSounds();
    ticks(1);
    EXPECT_NEAR(held->lifeNumber(), 0.4, 1e-6);
    EXPECT_EQ(held->life(), 0) << "0.4 rounds to 0";
    EXPECT_TRUE(held->killing());
    EXPECT_TRUE(sounding(GameSoundBundle::HIT_SOUND));
}

// 100 held ticks take 60 and leave 40, then 100 free ticks give back 10. From 50 the boss needs
// 500 more ticks to be full, so 600 also show that healing stops at full life.
TEST_P(Bosses, HealsATenthATickWhileNotHeldUpToFullLife) {
    auto held = boss();
    holdOn(*held);
    ticks(100);
    EXPECT_NEAR(held->lifeNumber(), 40, 1e-6);
    letGo();
    EXPECT_FALSE(held->holding());
    ticks(100);
    EXPECT_NEAR(held->lifeNumber(), 50, 1e-6);
    EXPECT_EQ(held->life(), 50);
    EXPECT_NEAR(held->lifeBar()->life(), 0.5, 1e-9);
    ticks(600);
    EXPECT_EQ(held->lifeNumber(), EnemyView::FULL_LIFE);
    EXPECT_FALSE(held->lifeBar()->visible()) << "hidden at full life";
}

TEST_P(Bosses, AFingerThatSlidesOffStopsHurtingAndHurtsAgainBackOn) {
    auto held = boss();
    holdOn(*held);
    ticks(10);
    EXPECT_NEAR(held->lifeNumber(), 94, 1e-6);
    letGo();
    touchDown(held->x(), held->y());
    touchMove(held->x() + 150, held->y() - 150);
    // The finger stays 150 pixels off while ten frames pass, so the boss heals 10 * 0.1, from 94
    // to 95. Holding is about whose touch it is, while the loss of life also needs the finger over
    // the boss.
    for (int tick = 0; tick < 10; ++tick) play(FRAME_MS);
    EXPECT_TRUE(held->holding()) << "the touch is still the boss's";
    EXPECT_NEAR(held->lifeNumber(), 95, 1e-6);
    holdOn(*held);
    ticks(10);
    EXPECT_NEAR(held->lifeNumber(), 89, 1e-6);
}

TEST_P(Bosses, TapsAndHoldsDoNothingWhileTheGameIsPaused) {
    auto held = boss();
    model->pause().setValue(true);
    // A touch that begins during the pause is not taken at all, so nothing is left over to hurt
    // the boss once the game resumes.
    holdOn(*held);
    EXPECT_FALSE(held->holding());
    letGo();
    model->pause().setValue(false);
    ticks(10);
    EXPECT_EQ(held->lifeNumber(), EnemyView::FULL_LIFE);
}

TEST_P(Bosses, TheLargerAreaAroundTheSquareTakesTheHold) {
    auto held = boss();
    // 0.3 inch is 72 pixels here, 0.5 inch 120: a point 50 pixels left of the square's centre.
    const double centreY = held->y() - held->pivotY() + held->height() / 2;
    // The square reaches 36 pixels from its centre and the larger area 60, so a point 50 pixels
    // away is outside the first and inside the second. The centre is worked out from the pivot
    // because the first boss does not stand on its centre.
    touchDown(held->x() - 50, centreY);
    EXPECT_TRUE(held->holding());
}

TEST_P(Bosses, ThePowerTakesFiftyAndAHit) {
    auto full = boss();
    game->megaKill();
    // 100 - 50 - 0.6 is 49.4, which rounds to a life of 49.
    EXPECT_NEAR(full->lifeNumber(), 49.4, 1e-6);
    EXPECT_EQ(full->life(), 49);
    EXPECT_FALSE(full->killing());
}

TEST_P(Bosses, AKillReportsNoMission) {
    std::vector<std::shared_ptr<game_test::ReportProbe>> probes;
    for (const char* group : {MissionType::MISSION_GROUND_BUG_SMASHER, MissionType::MISSION_FLYING_BUG_SMASHER,
                              MissionType::MISSION_SPIDER_KILLER, MissionType::MISSION_SPIDER_WEB}) {
        // The probes are in place before the boss enters, so no report of its kill could be
        // missed.
        probes.push_back(probe(group));
    }
    auto held = boss();
    holdOn(*held);
    ticks(170);
    ASSERT_TRUE(held->killing());
    for (const auto& probe : probes) EXPECT_TRUE(probe->reports.empty());
}

TEST_P(Bosses, GoesOnHurtingWhileItDiesUnderTheFingerAndLeavesAfterItsDeath) {
    auto held = boss();
    holdOn(*held);
    ticks(166);
    ASSERT_TRUE(held->killing());
    silenceSounds();
    ticks(1);
    EXPECT_TRUE(sounding(GameSoundBundle::HIT_SOUND)) << "each held tick of a dying boss";
    // One frame of the death has already been played by the tick above, hence DEATH_MS less one
    // frame.
    const double dying = playUntil([&] { return !onField(*held); });
    EXPECT_NEAR(dying, EnemyView::DEATH_MS - FRAME_MS, 2 * FRAME_MS);
    EXPECT_FALSE(held->holding()) << "released, it forgets the touch";
    EXPECT_FALSE(game->clock()->contains(held.get())) << "off the game clock";
}

TEST_P(Bosses, TicksOncePerFrameHoweverTheClockSplitsIt) {
    // The ten empty calls fall due every half frame and so split the first five frames. If the
    // boss ticked at each step of the clock instead of once a frame, it would lose more than 10 *
    // 0.6.
    auto held = boss();
    // Calls due inside the coming frames make the game clock advance in several steps.
    for (int call = 1; call <= 10; ++call) game->clock()->delayCall([] {}, call * FRAME_MS / 1000 * 0.5);
    holdOn(*held);
    ticks(10);
    EXPECT_NEAR(held->lifeNumber(), 94, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Bosses, ::testing::Values(GameFactory::BOSS1, GameFactory::BOSS2));

using FirstBoss = game_test::EnemyKindTest;

TEST_F(FirstBoss, StandsThreeQuartersDownItsSquare) {
    auto boss = enter<Boss1View>(GameFactory::BOSS1);
    EXPECT_NEAR(boss->pivotY(), 0.75 * 72, 1e-9);
    auto second = enter<Boss1View>(GameFactory::BOSS2);
    EXPECT_NEAR(second->pivotY(), 0.5 * 72, 1e-9) << "the second boss stands on its centre";
}

TEST_F(FirstBoss, DiesFromThePowerBelow51Point1) {
    // The power takes 50.6 in all and a rest below 0.5 rounds to 0, which gives the limit of 51.1.
    // After 81 ticks 51.4 is left and the power leaves 0.8, rounded to 1; after 82 ticks 50.8 is
    // left and the power leaves 0.2, rounded to 0.
    for (const auto& [heldTicks, survives] : std::vector<std::pair<int, bool>>{{81, true}, {82, false}}) {
        auto boss = enter<Boss1View>(GameFactory::BOSS1);
        touchDown(boss->x(), boss->y());
        play(heldTicks * FRAME_MS);
        touchUp(boss->x(), boss->y());
        game->megaKill();
        EXPECT_EQ(boss->killing(), !survives) << heldTicks << " held ticks, life " << boss->lifeNumber();
        // Takes the boss off the field, dying or not, before the next case enters one.
        boss->release();
    }
}

TEST_F(FirstBoss, ReachingTheHiveTakes300HoneyAndEndsAGameOfLess) {
    // The hive holds exactly what the boss takes, so the honey comes to 0, and that is enough to
    // end the game.
    game->hive().setHoney(300);
    auto boss = enter<Boss1View>(GameFactory::BOSS1);
    playUntil([&] { return !onField(*boss); });
    EXPECT_EQ(game->hive().honey(), 0);
    EXPECT_TRUE(model->pause().value()) << "game over";
}

TEST_F(FirstBoss, CannotBeHeldForFourSecondsThenHelp6ComesUp) {
    forgetHelp(HelpView6::NUMBER);
    auto boss = enter<Boss1View>(GameFactory::BOSS1);
    EXPECT_FALSE(boss->touchable());
    play(4000 - 3 * FRAME_MS);
    touchDown(boss->x(), boss->y());
    EXPECT_FALSE(boss->holding());
    touchUp(boss->x(), boss->y());
    // Three of these four frames lead up to the 4000 ms and the fourth passes them, so the help
    // comes up within this short stretch.
    play(4 * FRAME_MS);
    EXPECT_EQ(countOnScreen<HelpView6>(), 1u);
    EXPECT_TRUE(model->pause().value());
    EXPECT_TRUE(boss->touchable());
}

struct ZigzagCase {
    Side side;
    double firstEnd;  // acpx
    double secondEnd;
};

void PrintTo(const ZigzagCase& zigzag, std::ostream* out) { *out << (zigzag.side == Side::Left ? "left" : "right"); }

class SecondBoss : public game_test::EnemyKindTest, public ::testing::WithParamInterface<ZigzagCase> {};

TEST_P(SecondBoss, ZigzagsAcrossTurningAboutAtEachEndAndReachesTheHiveIn30Seconds) {
    auto boss = enter<Boss2View>(GameFactory::BOSS2, GetParam().side);
    ASSERT_NE(boss, nullptr);
    const double facing = boss->clip().scaleX();
    EXPECT_EQ(facing, GetParam().side == Side::Left ? 1 : -1);

    // The turn fills the last 200 ms of the leg, so the scale first changes at about 9800 ms, when
    // the boss is already at the end of its path and waits there.
    double played = playUntil([&] { return boss->clip().scaleX() != facing; });
    EXPECT_NEAR(played, 10000 - Boss2View::TURN_MS, 2 * FRAME_MS) << "first leg";
    EXPECT_NEAR(boss->x(), acpxX(GetParam().firstEnd), 1e-6);
    played += playUntil([&] { return boss->clip().scaleX() == -facing; });
    EXPECT_NEAR(played, 10000, 2 * FRAME_MS) << "turned about in 200 ms";
    EXPECT_NEAR(boss->x(), acpxX(GetParam().firstEnd), 1e-6);

    played += playUntil([&] { return boss->clip().scaleX() != -facing; });
    EXPECT_NEAR(played, 20000 - Boss2View::TURN_MS, 3 * FRAME_MS) << "second leg";
    EXPECT_NEAR(boss->x(), acpxX(GetParam().secondEnd), 1e-6);
    played += playUntil([&] { return boss->clip().scaleX() == facing; });
    EXPECT_NEAR(played, 20000, 3 * FRAME_MS);

    // The third leg leads from the second end to the hive and brings the total to three legs of 10
    // seconds.
    played += playUntil([&] { return !onField(*boss); });
    EXPECT_NEAR(played, 30000, 3 * FRAME_MS);
    EXPECT_NEAR(boss->x(), game->hive().x(), 1e-6);
    EXPECT_NEAR(boss->y(), game->hive().y(), 1e-6);
    EXPECT_EQ(honeyTaken(), 300);
}

TEST_P(SecondBoss, SwingsOnItsWayDown) {
    auto boss = enter<Boss2View>(GameFactory::BOSS2, GetParam().side);
    ASSERT_NE(boss, nullptr);
    const double startY = boss->y();
    double highest = startY;
    double lastY = startY;
    double lastStep = 0;
    int turns = 0;
    playUntil([&] {
        const double step = boss->y() - lastY;
        // A turn is a change of sign between two steps. Steps of 2, 0 and -1 count as one turn,
        // because a zero step leaves lastStep at 2 and the product is then -2.
        if (step * lastStep < 0) ++turns;
        if (step != 0) lastStep = step;
        lastY = boss->y();
        // Y grows downwards, so the highest point is the smallest y.
        highest = std::min(highest, lastY);
        return !onField(*boss);
    });
    // An elastic drop swings up and down, and higher than it came in, before it falls on the hive.
    EXPECT_GE(turns, 4);
    EXPECT_LT(highest, startY - 1);
}

INSTANTIATE_TEST_SUITE_P(Boss2View, SecondBoss,
                         ::testing::Values(ZigzagCase{Side::Left, 700, 100}, ZigzagCase{Side::Right, 100, 700}),
                         [](const auto& info) { return std::string(info.param.side == Side::Left ? "Left" : "Right"); });

}  // namespace
