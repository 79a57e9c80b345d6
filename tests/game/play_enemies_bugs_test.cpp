// The bugs killed by taps: the ground bugs, the caterpillar and the flying bugs.

#include "game/model/missions/MissionType.hpp"
#include "game/play/LifeView.hpp"
#include "game/play/enemies/CaterpillarView.hpp"
#include "game/play/help/HelpViewBase.hpp"

#include "platform/animation/Easing.hpp"

#include "support/EnemyKindTest.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

using namespace game;
using game_test::Side;

namespace {

// Kills bugs by taps and checks what each tap does to their life, sounds, mission reports and
// movement. Tables give the number of taps, the mission group and the help of a kind, and the
// parameterized suites run the same steps over their rows. Probes have to be set before the tap
// they should hear, and sounds are silenced just before the step under test so that an older sound
// cannot pass for a new one. The help suite forgets its help before a bug enters, because the
// entry decides whether the bug has to wait. The last suites follow the uneven walk of the
// caterpillar and the curved path of a flying bug.
struct TapCase {
    const char* key;
    int taps;  // to kill
    const char* mission;  // the group its kill counts for
};

// A kind that takes n taps loses 1/n of its full life at each: with 5 taps the life bar goes 0.8,
// 0.6, 0.4, 0.2, and the fifth tap kills.
const TapCase TAPPED_KINDS[] = {
    {GameFactory::BUG1, 1, MissionType::MISSION_GROUND_BUG_SMASHER},
    {GameFactory::BUG2, 5, MissionType::MISSION_GROUND_BUG_SMASHER},
    {GameFactory::CATERPILLAR, 4, MissionType::MISSION_GROUND_BUG_SMASHER},
    {GameFactory::FLY_BUG1, 2, MissionType::MISSION_FLYING_BUG_SMASHER},
    {GameFactory::FLY_BUG2, 10, MissionType::MISSION_FLYING_BUG_SMASHER},
};

// GoogleTest finds this overload through the namespace of TapCase and prints the key instead of
// the raw bytes of the struct.
void PrintTo(const TapCase& kind, std::ostream* out) { *out << kind.key; }

class ATappedBug : public game_test::EnemyKindTest, public ::testing::WithParamInterface<TapCase> {
protected:
    // A point just inside a top corner of the square, on the side facing the field.
    void tapInsideTheCorner(const EnemyView& bug) {
        // A bug from the left enters at the left end of the field, so its corner towards the
        // middle is to its right; for one from the right the sign turns round.
        const double inward = cameFromTheLeft(bug) ? 1 : -1;
        tap(bug.x() + inward * 33, bug.y() - 33);
    }
};

TEST_P(ATappedBug, LosesItsShareOfLifeAtEachTapAndDiesAtTheLast) {
    const int taps = GetParam().taps;
    // Both groups are probed whatever the kind, so the test can also tell that the kill was not
    // counted for the wrong one.
    const auto ground = probe(MissionType::MISSION_GROUND_BUG_SMASHER);
    const auto flying = probe(MissionType::MISSION_FLYING_BUG_SMASHER);
    auto bug = enter(GetParam().key);
    ASSERT_NE(bug, nullptr);
    for (int tapNumber = 1; tapNumber <= taps; ++tapNumber) {
        silenceSounds();
        tapInsideTheCorner(*bug);  // where the picture is transparent
        EXPECT_TRUE(sounding(GameSoundBundle::HIT_SOUND)) << "tap " << tapNumber;
        // The last tap kills, so the checks for a living bug below it are skipped.
        if (tapNumber == taps) break;
        EXPECT_FALSE(bug->killing()) << "tap " << tapNumber;
        ASSERT_NE(bug->lifeBar(), nullptr);
        EXPECT_TRUE(bug->lifeBar()->visible());
        EXPECT_NEAR(bug->lifeBar()->life(), 1 - static_cast<double>(tapNumber) / taps, 1e-9) << "tap " << tapNumber;
    }
    EXPECT_TRUE(bug->killing());
    EXPECT_LE(bug->life(), 0);
    // This compares pointers, not text, so the table has to name the same MissionType constants.
    const auto& counted = GetParam().mission == MissionType::MISSION_GROUND_BUG_SMASHER ? ground : flying;
    const auto& other = counted == ground ? flying : ground;
    EXPECT_EQ(counted->reports, std::vector<double>{1});
    EXPECT_TRUE(other->reports.empty());
}

TEST_P(ATappedBug, DiesWhereItWasHitIgnoresFurtherTapsAndLeavesHalfASecondLater) {
    const auto ground = probe(MissionType::MISSION_GROUND_BUG_SMASHER);
    const auto flying = probe(MissionType::MISSION_FLYING_BUG_SMASHER);
    auto bug = enter(GetParam().key);
    ASSERT_NE(bug, nullptr);
    // Lets the bug leave its entry point first, so that it is hit in the middle of its walk.
    play(300);
    for (int tapNumber = 0; tapNumber < GetParam().taps; ++tapNumber) tapOn(*bug);
    ASSERT_TRUE(bug->killing());
    const double hitX = bug->x();
    const double hitY = bug->y();
    silenceSounds();
    tapOn(*bug);
    EXPECT_FALSE(sounding(GameSoundBundle::HIT_SOUND)) << "a dying bug ignores taps";
    // The sum over both groups stays at one report: the extra tap on the dying bug does not count
    // the kill again.
    EXPECT_EQ(ground->reports.size() + flying->reports.size(), 1u);
    const double dying = playUntil([&] { return !onField(*bug); });
    EXPECT_NEAR(dying, EnemyView::DEATH_MS, 2 * FRAME_MS);
    EXPECT_EQ(honeyTaken(), 0);
    // Only its death moved it: aside and down, its walk stopped.
    EXPECT_NEAR(std::abs(bug->x() - hitX), rcpx(50), 1e-6);
    EXPECT_NEAR(bug->y(), hitY + rcpx(40), 1e-6);
}

TEST_P(ATappedBug, StaysSilentWhenTheGameResumesWhileItDies) {
    auto bug = enter(GetParam().key);
    ASSERT_NE(bug, nullptr);
    for (int tapNumber = 0; tapNumber < GetParam().taps; ++tapNumber) tapOn(*bug);
    ASSERT_TRUE(bug->killing());
    model->pause().setValue(true);
    // Silenced between pause and resume, so a loop heard afterwards can only have been started by
    // the resume.
    silenceSounds();
    model->pause().setValue(false);
    // Its release would silence every voice of its loop, the living bugs' too.
    for (const char* loop : {GameSoundBundle::BUG1_SOUND, GameSoundBundle::CATERPILLAR_SOUND,
                             GameSoundBundle::FLY_BUG1_SOUND})
        EXPECT_FALSE(sounding(loop)) << loop;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ATappedBug, ::testing::ValuesIn(TAPPED_KINDS),
                         [](const auto& info) { return std::string(info.param.key); });

// The first help of a kind waits on a bug that cannot be touched meanwhile.
struct HelpSeamCase {
    const char* key;
    int help;
    double delayMs;
};

void PrintTo(const HelpSeamCase& seam, std::ostream* out) { *out << seam.key; }

class ABugWithAHelp : public game_test::EnemyKindTest, public ::testing::WithParamInterface<HelpSeamCase> {
protected:
    // Runs before the test enters its bug. A bug that enters with its help already learned is
    // touchable at once and would not wait.
    ABugWithAHelp() { forgetHelp(GetParam().help); }
    // Looks through the children of the game for a help with the number of this case; a child of
    // another type gives a null cast and is passed over.
    bool helpShown() const {
        for (const auto& child : game->children()) {
            const auto* help = dynamic_cast<const HelpViewBase*>(child.get());
            if (help && help->number() == GetParam().help) return true;
        }
        return false;
    }
};

TEST_P(ABugWithAHelp, CannotBeTouchedUntilItsHelpComesUpOnIt) {
    auto bug = enter(GetParam().key, Side::Left);
    ASSERT_NE(bug, nullptr);
    // Stops three frames short of the delay, where the tap must still be ignored. The four frames
    // played later end one frame past it.
    play(GetParam().delayMs - 3 * FRAME_MS);
    tap(bug->x(), bug->y());
    EXPECT_EQ(bug->life(), EnemyView::FULL_LIFE) << "untouchable";
    EXPECT_FALSE(helpShown());
    EXPECT_FALSE(model->pause().value());
    play(4 * FRAME_MS);
    EXPECT_TRUE(helpShown());
    EXPECT_TRUE(model->pause().value());
    EXPECT_TRUE(model->helpPause().value());
    ASSERT_NE(bug->help(), nullptr);
    EXPECT_EQ(bug->help()->target(), bug);
    EXPECT_TRUE(bug->touchable());
}

TEST_P(ABugWithAHelp, ShowsNoHelpWhenItLeftTheFieldBeforeTheDelay) {
    auto bug = enter(GetParam().key);
    ASSERT_NE(bug, nullptr);
    play(GetParam().delayMs / 2);
    bug->release();
    // One and a half delays have now passed since the entry, so a call left over from the released
    // bug would have shown its help by this point.
    play(GetParam().delayMs);
    EXPECT_FALSE(helpShown());
    EXPECT_FALSE(model->pause().value());
    auto again = enter(GetParam().key);
    // The pool hands out the same object again, which shows that the wait starts anew at each
    // entry and is not remembered from the last one.
    EXPECT_EQ(again, bug);
    EXPECT_FALSE(again->touchable()) << "its help is on the way again";
}

TEST_P(ABugWithAHelp, ShowsNoHelpOnceItWasLearnedMeanwhileAndCanBeTouched) {
    auto bug = enter(GetParam().key);
    ASSERT_NE(bug, nullptr);
    play(GetParam().delayMs / 2);
    // The help is learned half-way through the wait. When the delay is over the bug still has to
    // become touchable, but without the overlay and without the pause.
    model->setHelpShowed(GetParam().help, true);
    play(GetParam().delayMs);
    EXPECT_FALSE(helpShown());
    EXPECT_TRUE(bug->touchable());
}

TEST_P(ABugWithAHelp, EntersTouchableOnceItsHelpIsLearned) {
    model->setHelpShowed(GetParam().help, true);
    auto bug = enter(GetParam().key);
    ASSERT_NE(bug, nullptr);
    EXPECT_TRUE(bug->touchable());
    tapOn(*bug);
    EXPECT_LT(bug->life(), EnemyView::FULL_LIFE);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ABugWithAHelp,
                         ::testing::Values(HelpSeamCase{GameFactory::BUG1, 2, 2000}, HelpSeamCase{GameFactory::BUG2, 2, 2000},
                                           HelpSeamCase{GameFactory::FLY_BUG1, 3, 1000}),
                         [](const auto& info) { return std::string(info.param.key); });

// Kinds without a help show none, whichever help is still to learn.
class AKindWithoutAHelp : public game_test::EnemyKindTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AKindWithoutAHelp, NeverWaitsForOne) {
    // Forgets all the helps, then marks the first as learned again, so an overlay on the screen
    // could come only from the enemy.
    for (int help = 1; help <= GameModel::HELP_OVERLAY_COUNT; ++help) forgetHelp(help);
    model->setHelpShowed(1, true);  // no blossom's help either
    auto enemy = enter(GetParam());
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->touchable());
    // Longer than the waits of the kinds that do have a help, which are 1, 2 and 4 seconds.
    play(5000);
    EXPECT_EQ(countOnScreen<HelpViewBase>(), 0u);
    EXPECT_FALSE(model->pause().value());
}

INSTANTIATE_TEST_SUITE_P(Kinds, AKindWithoutAHelp,
                         ::testing::Values(GameFactory::CATERPILLAR, GameFactory::FLY_BUG2, GameFactory::BOSS2));

using Caterpillar = game_test::EnemyKindTest;

TEST_F(Caterpillar, MovesOnlyWhileTheLastThreePicturesOfItsCycleShow) {
    auto caterpillar = enter<CaterpillarView>(GameFactory::CATERPILLAR);
    ASSERT_NE(caterpillar, nullptr);
    int still = 0;
    int moving = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // Place and picture are read before the frame is played, since the picture showing now
        // decides whether the coming frame moves the caterpillar.
        const double x = caterpillar->x();
        const std::size_t picture = caterpillar->clip().currentFrame();
        play(FRAME_MS);
        const bool moved = caterpillar->x() != x;
        // The walk follows the picture chosen for the frame before.
        if (picture < CaterpillarView::FIRST_MOVING_FRAME) {
            EXPECT_FALSE(moved) << "frame " << frame << ", picture " << picture;
            ++still;
        } else {
            EXPECT_TRUE(moved) << "frame " << frame << ", picture " << picture;
            ++moving;
        }
    }
    // Three of eight pictures move, a share of 0.375 or 45 of the 120 frames. The tolerance of
    // 0.02 allows 43 to 47, as the frames need not end on a whole cycle.
    EXPECT_NEAR(static_cast<double>(moving) / (moving + still), 3.0 / 8, 0.02);
}

TEST_F(Caterpillar, KilledBetweenStepsNeverMovesAgain) {
    auto caterpillar = enter<CaterpillarView>(GameFactory::CATERPILLAR);
    ASSERT_NE(caterpillar, nullptr);
    // Waits for the first moving picture and then for picture 1 of the next cycle, so the
    // caterpillar has taken a step and is standing still when it is killed.
    playUntil([&] { return caterpillar->clip().currentFrame() == CaterpillarView::FIRST_MOVING_FRAME; });
    playUntil([&] { return caterpillar->clip().currentFrame() == 1; });
    const double walkedTo = caterpillar->x();
    // Makes sure that it has left either entry point; otherwise the check of its place after death
    // would prove nothing about the walk.
    ASSERT_NE(walkedTo, acpxX(0));
    ASSERT_NE(walkedTo, acpxX(768));
    for (int tapNumber = 0; tapNumber < 4; ++tapNumber) tapOn(*caterpillar);
    ASSERT_TRUE(caterpillar->killing());
    play(EnemyView::DEATH_MS + 2 * FRAME_MS);
    EXPECT_FALSE(onField(*caterpillar));
    EXPECT_NEAR(std::abs(caterpillar->x() - walkedTo), rcpx(50), 1e-6) << "only its death moved it";
    EXPECT_EQ(honeyTaken(), 0);
}

using FlyingBug = game_test::EnemyKindTest;

TEST_F(FlyingBug, CrossesEvenlyAndDropsSlowlyFirstThenFaster) {
    auto bug = enter(GameFactory::FLY_BUG1, Side::Right);
    ASSERT_NE(bug, nullptr);
    const double startX = bug->x();
    const double startY = bug->y();
    const double hiveX = game->hive().x();
    const double hiveY = game->hive().y();
    const auto easeIn = platform::easingByName("easeIn");
    // The shares must rise, since the bug only flies forward. At half of the way across, the drop
    // should be easeIn(0.5) of the whole height.
    for (const double share : {0.25, 0.5, 0.75}) {
        // Dividing by the signed distance makes the share run from 0 to 1 from either side. The
        // window of 0.004 each way is 40 ms of the 5000 ms flight, wide enough for a frame to fall
        // into it.
        playUntil([&] { return std::abs((bug->x() - startX) / (hiveX - startX) - share) < 0.004; }, 6000);
        EXPECT_NEAR((bug->y() - startY) / (hiveY - startY), easeIn(share), 0.01) << "at " << share << " of the way";
    }
}

}  // namespace
