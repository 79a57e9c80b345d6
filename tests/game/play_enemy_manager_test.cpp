#include "game/play/EnemyManager.hpp"
#include "game/play/EnemyView.hpp"
#include "game/play/GameFactory.hpp"

#include "support/GameViewTest.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;

namespace {

struct Spawn {
    double ms;
    std::string kind;
    double wave;
};

// An enemy kind that only notes when it was let in; it never takes the field.
class SpawnProbe : public EnemyView {
public:
    SpawnProbe(GameView* game, std::string key, std::vector<Spawn>* journal)
        : EnemyView(game, key, GameTextures().bug1()), key_(std::move(key)), journal_(journal) {}
    void go() override {
        journal_->push_back({platform::Runtime::current().msSinceLaunch(), key_, game().enemyManager().wave()});
    }

private:
    std::string key_;
    std::vector<Spawn>* journal_;
};

class EnemyManagerTest : public game_test::GameViewTest {
protected:
    EnemyManagerTest() {
        for (const char* key : {GameFactory::BUG1, GameFactory::BUG2, GameFactory::FLY_BUG1, GameFactory::FLY_BUG2,
                                GameFactory::CATERPILLAR, GameFactory::SPIDER1, GameFactory::SPIDER2,
                                GameFactory::BOSS1, GameFactory::BOSS2}) {
            game->factory().registerType(key, gaming::ClassFactory<SpawnProbe>(game.get(), std::string(key), &spawns));
        }
        startGame();
        start = rt.msSinceLaunch();
    }
    // Game time of each spawn, in seconds since the start (no pauses in between).
    std::vector<double> secondsOf(const std::string& kind) const {
        std::vector<double> times;
        for (const Spawn& s : spawns) {
            if (s.kind == kind) times.push_back((s.ms - start) / 1000);
        }
        return times;
    }
    // Long runs go at ten frames a second: spawning keeps its times at any frame rate.
    void playFewerFrames() { rt.setFrameRate(10); }
    // Plays until `seconds` of game time since the start.
    void playUntil(double seconds) { play(start + seconds * 1000 - rt.msSinceLaunch()); }
    EnemyManager& manager() { return game->enemyManager(); }

    std::vector<Spawn> spawns;
    double start = 0;
};

TEST_F(EnemyManagerTest, NothingEntersBeforeTheFirstTickOfWaveOne) {
    playUntil(40.5);
    EXPECT_TRUE(spawns.empty());
    EXPECT_EQ(manager().wave(), 1);
    EXPECT_EQ(game->waveLabel().text(), "${wave} 1") << "the wave shows when its spawning begins";
    playUntil(41.2);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].kind, GameFactory::BUG1);
    EXPECT_NEAR((spawns[0].ms - start) / 1000, 41, 0.02);
}

TEST_F(EnemyManagerTest, WaveOneTicksShrinkByFourMillisecondsAndTheFirstBugBlocksForThreeSeconds) {
    playUntil(50);
    const std::vector<double> bugs = secondsOf(GameFactory::BUG1);
    ASSERT_GE(bugs.size(), 3u);
    // Ticks at 41, +1.000, +0.996, +0.992, +0.988, ...: the fourth after the first (43.976)
    // finds the bug still blocked for its 2 + 1 s, the fifth (44.960) lets the next in, which is
    // blocked for 2 s; the third tick after that (47.888) is the first past the block.
    EXPECT_NEAR(bugs[0], 41.000, 0.02);
    EXPECT_NEAR(bugs[1], 44.960, 0.02);
    EXPECT_NEAR(bugs[2], 47.888, 0.02);
    EXPECT_EQ(spawns.size(), bugs.size()) << "only the first ground bug may enter in wave 1";
}

TEST_F(EnemyManagerTest, TheGatesAreAskedRarestFirstWithOneNumberPerTick) {
    // In the break of wave 12 every block of wave 11 has run out and no tick comes.
    playFewerFrames();
    playUntil(366);
    ASSERT_EQ(manager().wave(), 12);
    spawns.clear();
    EXPECT_EQ(manager().spawn(0.05), GameFactory::FLY_BUG2);
    EXPECT_EQ(manager().spawn(0.05), GameFactory::SPIDER2) << "the second flying bug is blocked";
    EXPECT_EQ(manager().spawn(0.95), GameFactory::BUG1) << "only the first ground bug takes 0.95";
    EXPECT_EQ(manager().spawn(0.95), "") << "and it is blocked";
    ASSERT_EQ(spawns.size(), 3u) << "one enemy per admitted kind";
}

TEST_F(EnemyManagerTest, TheFirstBossEntersFiveSecondsIntoWaveFiveAndOnlyOnce) {
    playUntil(161.5);
    EXPECT_TRUE(secondsOf(GameFactory::BOSS1).empty()) << "the tick at 161 s arms the gate";
    ASSERT_FALSE(spawns.empty());
    EXPECT_NEAR((spawns.back().ms - start) / 1000, 161, 0.02) << "and still lets an ordinary enemy in";
    playUntil(180);
    const std::vector<double> bosses = secondsOf(GameFactory::BOSS1);
    ASSERT_EQ(bosses.size(), 1u);
    // Ticks at 161, then 0.988, 0.976, ... apart: 165.820 is blocked, 166.748 the first after 166 s.
    EXPECT_NEAR(bosses[0], 166.748, 0.02);
    EXPECT_TRUE(secondsOf(GameFactory::BOSS2).empty());
}

TEST_F(EnemyManagerTest, APauseInABreakRestartsSpawningOneSecondAfterTheResume) {
    playUntil(32);
    ASSERT_EQ(manager().wave(), 1);
    model->pause().setValue(true);
    play(5000);
    model->pause().setValue(false);
    const double resumed = rt.msSinceLaunch();
    play(1100);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_NEAR(spawns[0].ms - resumed, 1000, 20);
    EXPECT_EQ(spawns[0].wave, 1);
    EXPECT_EQ(game->noticeLabel().parent(), nullptr) << "the break is not over yet";
    play(40000 + 5000 - rt.msSinceLaunch() + start + 100);
    EXPECT_EQ(game->noticeLabel().text(), "${wave} 1") << "the notice comes at the end of the break";
    EXPECT_EQ(game->noticeLabel().parent(), game.get());
}

TEST_F(EnemyManagerTest, APauseFreezesWavesAndTicks) {
    playUntil(45);
    const std::size_t before = spawns.size();
    model->pause().setValue(true);
    play(60000);
    EXPECT_EQ(spawns.size(), before);
    EXPECT_EQ(manager().wave(), 1);
}

TEST_F(EnemyManagerTest, TheTickIntervalBottomsOutAtATenthOfASecondFromWaveForty) {
    playFewerFrames();
    playUntil(39 * 30 + 29);
    ASSERT_EQ(manager().wave(), 39);
    EXPECT_NEAR(manager().currentDelay(), 0.11, 1e-9);
    playUntil(40 * 30 + 20);
    ASSERT_EQ(manager().wave(), 40);
    EXPECT_NEAR(manager().currentDelay(), 0.1, 1e-9);
    const std::size_t before = spawns.size();
    play(5000);
    EXPECT_GT(spawns.size(), before) << "still spawning";
}

TEST_F(EnemyManagerTest, ANewGameStartsAgainFromWaveZero) {
    playUntil(75);
    ASSERT_EQ(manager().wave(), 2);
    leaveGame();
    spawns.clear();
    startGame();
    start = rt.msSinceLaunch();
    EXPECT_EQ(manager().wave(), 0);
    playUntil(40.5);
    EXPECT_TRUE(spawns.empty());
}

}  // namespace
