// The rules every enemy kind shares, one table of kinds: its pool, its entry, the way it faces,
// its walk to the hive and its theft, its looping sound, and a clean entry after any release.

#include "game/model/missions/MissionType.hpp"
#include "game/play/LifeView.hpp"
#include "game/play/enemies/Boss1View.hpp"

#include "platform/core/ClassName.hpp"

#include "support/EnemyKindTest.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using namespace game;
using game_test::Side;

namespace {

// Runs the same checks over a table with one row for each enemy kind. A test takes an enemy from
// the factory's pool, sends it in, plays the clock and compares the outcome with its row, and the
// entry type selects which positions are expected. A released enemy goes back to its pool and is
// handed out again, so several tests release one and enter it once more to see what is left of its
// earlier life. Looping sounds are shared between kinds, which is why they get a suite of their
// own. The last tests cover the order of the random draws and the spawner.
enum class Entry { Ground, Air, Thread };

// One row of expectations. A null loopingSound means that the kind is silent, and the sound test
// then checks that no loop is heard.
struct KindCase {
    const char* key;
    const char* className;
    Entry entry;
    double walkMs;  // left alone, the time to the hive
    double honey;
    const char* loopingSound;  // none for the spiders
};

// A kind added here runs through the whole EveryKind suite. BUG1, BUG2 and BOSS1 share one loop
// and the two flying bugs another, so stopping the sound of one kind also touches others.
const KindCase KINDS[] = {
    {GameFactory::BUG1, "Bug1View", Entry::Ground, 5000, 10, GameSoundBundle::BUG1_SOUND},
    {GameFactory::BUG2, "Bug2View", Entry::Ground, 15000, 50, GameSoundBundle::BUG1_SOUND},
    // 3 s in motion, moving during 3 of every 8 pictures.
    {GameFactory::CATERPILLAR, "CaterpillarView", Entry::Ground, 8000, 20, GameSoundBundle::CATERPILLAR_SOUND},
    {GameFactory::FLY_BUG1, "FlyBug1View", Entry::Air, 5000, 20, GameSoundBundle::FLY_BUG1_SOUND},
    {GameFactory::FLY_BUG2, "FlyBug2View", Entry::Air, 10000, 40, GameSoundBundle::FLY_BUG1_SOUND},
    {GameFactory::SPIDER1, "Spider1View", Entry::Thread, 5000, 30, nullptr},
    {GameFactory::SPIDER2, "Spider2View", Entry::Thread, 2000, 120, nullptr},
    {GameFactory::BOSS1, "Boss1View", Entry::Ground, 50000, 300, GameSoundBundle::BUG1_SOUND},
    {GameFactory::BOSS2, "Boss2View", Entry::Air, 30000, 300, GameSoundBundle::BOSS2_SOUND},
};

// Names a failing row by its key.
void PrintTo(const KindCase& kind, std::ostream* out) { *out << kind.key; }

// Has to hold each loop used in KINDS; anyLoopingSound would not notice one that is left out.
const char* const LOOPING_SOUNDS[] = {GameSoundBundle::BUG1_SOUND, GameSoundBundle::CATERPILLAR_SOUND,
                                      GameSoundBundle::FLY_BUG1_SOUND, GameSoundBundle::BOSS2_SOUND};

class EveryKind : public game_test::EnemyKindTest, public ::testing::WithParamInterface<KindCase> {
protected:
    // Counts the enemies of this kind waiting in the pool, not those on the field.
    std::size_t pooled() const { return game->factory().cachedCount(GetParam().key); }
    bool anyLoopingSound() const {
        for (const char* sound : LOOPING_SOUNDS) {
            if (sounding(sound)) return true;
        }
        return false;
    }
};

TEST_P(EveryKind, ComesFromItsOwnPoolAndGoesBackToIt) {
    auto enemy = game->factory().getEnemy(GetParam().key);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(platform::className(*enemy), GetParam().className);
    EXPECT_EQ(enemy->poolKey(), GetParam().key);
    enemy->go();
    EXPECT_TRUE(onField(*enemy));
    enemy->release();
    EXPECT_FALSE(onField(*enemy));
    // The pool holds the one enemy just released, and the next getEnemy must return that same
    // object instead of making a new one.
    EXPECT_EQ(pooled(), 1u);
    EXPECT_EQ(game->factory().getEnemy(GetParam().key), enemy) << "taken again from its own pool";
}

TEST_P(EveryKind, EntersWhereItsKindEnters) {
    // Both sides run in one test. The release at the end of the loop clears the field, so the
    // second entry meets the same layers as the first.
    for (const Side side : {Side::Left, Side::Right}) {
        auto enemy = enter(GetParam().key, side);
        ASSERT_NE(enemy, nullptr);
        const int index = game->getChildIndex(enemy.get());
        switch (GetParam().entry) {
            case Entry::Ground:
                EXPECT_EQ(index, static_cast<int>(GameView::GROUND_LAYER)) << "under the hive";
                EXPECT_NEAR(enemy->x(), acpxX(side == Side::Left ? 0 : 768), 1e-9);
                EXPECT_NEAR(enemy->y(), acpxY(1300), 1e-9);
                break;
            case Entry::Air:
                EXPECT_EQ(index, static_cast<int>(game->numChildren()) - 1) << "on top";
                EXPECT_NEAR(enemy->x(), acpxX(side == Side::Left ? 0 : 768), 1e-9);
                // The height is drawn from a half-open range: 700 can occur, 1000 cannot.
                EXPECT_GE(enemy->y(), acpxY(700));
                EXPECT_LT(enemy->y(), acpxY(1000));
                break;
            case Entry::Thread:
                EXPECT_EQ(index, static_cast<int>(game->numChildren()) - 1) << "on top";
                // A spider takes no notice of the side and comes down near the middle, between 370
                // and 390.
                EXPECT_GE(enemy->x(), acpxX(370));
                EXPECT_LT(enemy->x(), acpxX(390));
                EXPECT_NEAR(enemy->y(), acpxY(620), 1e-9);
                break;
        }
        enemy->release();
    }
}

TEST_P(EveryKind, LeftAloneReachesTheHiveAndTakesItsHoney) {
    auto enemy = enter(GetParam().key);
    ASSERT_NE(enemy, nullptr);
    // Kept for the spiders: they drop straight down, so their x at the hive must equal the x they
    // entered with.
    const double entryX = enemy->x();
    const double walked = playUntil([&] { return !onField(*enemy); });
    EXPECT_NEAR(walked, GetParam().walkMs, 3 * FRAME_MS);
    EXPECT_EQ(honeyTaken(), GetParam().honey);
    EXPECT_TRUE(sounding(GameSoundBundle::REMOVE_HONEY_SOUND));
    EXPECT_FALSE(anyLoopingSound());
    EXPECT_EQ(pooled(), 1u);
    const HiveView& hive = game->hive();
    switch (GetParam().entry) {
        // The enemy has been released by now, but the shared pointer keeps it alive and its last
        // position can still be read.
        case Entry::Ground:
            EXPECT_NEAR(enemy->x(), hive.x(), 1e-6) << "in front of the hive";
            EXPECT_NEAR(enemy->y(), acpxY(1215), 1e-6);
            break;
        case Entry::Air:
            EXPECT_NEAR(enemy->x(), hive.x(), 1e-6) << "at the hive's centre";
            EXPECT_NEAR(enemy->y(), hive.y(), 1e-6);
            break;
        case Entry::Thread:
            EXPECT_NEAR(enemy->x(), entryX, 1e-9) << "straight down";
            EXPECT_NEAR(enemy->y(), hive.y(), 1e-6);
            break;
    }
}

TEST_P(EveryKind, ItsLoopingSoundFollowsItsWalkAndThePauses) {
    auto enemy = enter(GetParam().key);
    ASSERT_NE(enemy, nullptr);
    const char* sound = GetParam().loopingSound;
    if (!sound) {
        EXPECT_FALSE(anyLoopingSound()) << "a spider is silent";
        return;
    }
    EXPECT_TRUE(sounding(sound));
    model->pause().setValue(true);
    // The pause must silence the loop and the resume must start it again, as the enemy is still
    // walking.
    EXPECT_FALSE(sounding(sound));
    model->pause().setValue(false);
    EXPECT_TRUE(sounding(sound));
    enemy->release();
    EXPECT_FALSE(sounding(sound));
}

TEST_P(EveryKind, EntersCleanWhateverStateItWasReleasedIn) {
    auto enemy = enter(GetParam().key);
    ASSERT_NE(enemy, nullptr);
    // Leaves as much behind as possible: a reduced life, a visible life bar and a death that is
    // half played. Each of these must be gone at the next entry.
    enemy->setLife(40);
    enemy->showLife();
    enemy->kill();
    play(250);
    ASSERT_LT(enemy->alpha(), 1) << "half-way through its death";
    enemy->release();

    auto again = enter(GetParam().key);
    ASSERT_EQ(again, enemy);
    EXPECT_EQ(again->alpha(), 1);
    EXPECT_EQ(again->life(), EnemyView::FULL_LIFE);
    EXPECT_FALSE(again->killing());
    // A bar that was not made, one that is off the screen and one that is hidden all count as no
    // bar. The order matters, since each test relies on the one before it having found a pointer.
    EXPECT_TRUE(!again->lifeBar() || !again->lifeBar()->parent() || !again->lifeBar()->visible()) << "no life bar";
    EXPECT_TRUE(again->clip().isPlaying());
    EXPECT_TRUE(again->touchable());
    if (auto boss = std::dynamic_pointer_cast<Boss1View>(again)) {
        // A boss also keeps its exact life beside the rounded one, and both have to be reset.
        EXPECT_EQ(boss->lifeNumber(), EnemyView::FULL_LIFE);
    }
    const double x = again->x();
    const double y = again->y();
    // Longer than what was left of the old death, which would have taken the enemy off the field
    // if it were still running.
    play(500);
    EXPECT_TRUE(onField(*again)) << "walking, not dying";
    // Either axis will do, because a spider changes only its y.
    EXPECT_TRUE(again->x() != x || again->y() != y);
}

TEST_P(EveryKind, ThePowerKillsItUnlessItIsABoss) {
    auto enemy = enter(GetParam().key);
    ASSERT_NE(enemy, nullptr);
    game->megaKill();
    const bool boss = std::dynamic_pointer_cast<Boss1View>(enemy) != nullptr;
    EXPECT_EQ(enemy->killing(), !boss);
    if (boss) {
        // The power takes 50 and a hit of 0.6 from a boss, and 49.4 rounds to 49.
        EXPECT_EQ(enemy->life(), 49);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind, ::testing::ValuesIn(KINDS),
                         [](const auto& info) { return std::string(info.param.key); });

// Every kind but the spiders, which drop straight down.
class AKindThatFacesItsWay : public EveryKind {};

// The two sides mirror each other: a ground kind is tilted by -15 degrees from the left and by 15
// from the right, while an air kind stays level.
TEST_P(AKindThatFacesItsWay, FacesTheWayItGoes) {
    const double tilt = GetParam().entry == Entry::Ground ? 15 : 0;
    auto left = enter(GetParam().key, Side::Left);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->clip().scaleX(), 1);
    EXPECT_NEAR(degrees(left->clip().rotation()), -tilt, 1e-9);
    // Released first, so that the second entry reuses the same object and has to turn its picture
    // round.
    left->release();
    auto right = enter(GetParam().key, Side::Right);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->clip().scaleX(), -1) << "mirrored";
    EXPECT_NEAR(degrees(right->clip().rotation()), tilt, 1e-9);
}

// ValuesIn needs a finished container, so the lambda filters KINDS into a vector and is called on
// the spot. The spiders are left out by their Thread entry.
INSTANTIATE_TEST_SUITE_P(Kinds, AKindThatFacesItsWay, ::testing::ValuesIn([] {
                             std::vector<KindCase> facing;
                             for (const KindCase& kind : KINDS) {
                                 if (kind.entry != Entry::Thread) facing.push_back(kind);
                             }
                             return facing;
                         }()),
                         [](const auto& info) { return std::string(info.param.key); });

// Stopping a looping sound stops every voice of it, whichever enemy started it.
struct SharedSoundCase {
    const char* killed;
    const char* other;
    const char* sound;
};

void PrintTo(const SharedSoundCase& shared, std::ostream* out) { *out << shared.killed << " and " << shared.other; }

class ASharedLoopingSound : public game_test::EnemyKindTest,
                            public ::testing::WithParamInterface<SharedSoundCase> {};

TEST_P(ASharedLoopingSound, FallsSilentForAllWhenOneOfThemDies) {
    auto other = enter(GetParam().other);
    auto killed = enter(GetParam().killed);
    ASSERT_TRUE(other && killed);
    ASSERT_TRUE(sounding(GetParam().sound));
    while (!killed->killing()) killed->hit();
    // The survivor goes quiet too, although it is still alive.
    EXPECT_FALSE(sounding(GetParam().sound));
    EXPECT_FALSE(other->killing());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ASharedLoopingSound,
    ::testing::Values(SharedSoundCase{GameFactory::BUG1, GameFactory::BUG2, GameSoundBundle::BUG1_SOUND},
                      SharedSoundCase{GameFactory::BUG2, GameFactory::BOSS1, GameSoundBundle::BUG1_SOUND},
                      SharedSoundCase{GameFactory::FLY_BUG1, GameFactory::FLY_BUG2, GameSoundBundle::FLY_BUG1_SOUND},
                      SharedSoundCase{GameFactory::FLY_BUG2, GameFactory::FLY_BUG1, GameSoundBundle::FLY_BUG1_SOUND}),
    [](const auto& info) { return std::string(info.param.killed) + "_" + info.param.other; });

using EnemyKinds = game_test::EnemyKindTest;

// An air entry draws the side first, then the height.
TEST_F(EnemyKinds, AnAirEntryDrawsItsSideBeforeItsHeight) {
    // Seeding twice with the same number replays the same draws. The first two values are taken
    // here, and go() must then use the first for the side and the second for the height; a height
    // draw of 0.5 gives 700 + 150 = 850.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        rt.seed(seed);
        const double side = rt.random();
        const double height = rt.random();
        rt.seed(seed);
        auto bug = game->factory().getEnemy(GameFactory::FLY_BUG1);
        bug->go();
        EXPECT_EQ(cameFromTheLeft(*bug), side < 0.5) << "seed " << seed;
        EXPECT_NEAR(bug->y(), acpxY(700 + 300 * height), 1e-9) << "seed " << seed;
        bug->release();
    }
}

TEST_F(EnemyKinds, TheSpawnerSendsInTheKindsOfItsWaves) {
    // So much honey that the thefts of 45 seconds cannot empty the hive and end the game before
    // the check.
    game->hive().setHoney(1e9);
    game->enemyManager().start();
    play(45000);
    EXPECT_GE(countOnScreen<EnemyView>(), 1u) << "first ground bugs of wave 1";
    for (const auto& child : game->children()) {
        if (const auto* enemy = dynamic_cast<const EnemyView*>(child.get())) {
            EXPECT_EQ(platform::className(*enemy), "Bug1View");
        }
    }
}

}  // namespace
