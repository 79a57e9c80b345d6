// What the game writes to the trace: enemies spawned and killed with their kind and cause, honey
// changes, missions completed, helps shown and dismissed, a game's start, pauses, resumes and
// end, and, from the boot and the menu, the analytics sent and the advertisements asked for.

#include "game/play/EnemyManager.hpp"
#include "game/play/enemies/Boss1View.hpp"
#include "game/play/enemies/Spider1View.hpp"

#include "support/EnemyKindTest.hpp"
#include "support/GameBootTest.hpp"
#include "support/TraceRecorder.hpp"

#include <gtest/gtest.h>

using namespace game_test;
using nlohmann::json;

namespace {

// Puts enemies on the field by hand and reads back the events they cause. The recorder is a
// member, so it exists before SetUp and the test body run.
class TracedField : public EnemyKindTest {
protected:
    // Holds a finger on the boss, frame by frame, until it dies.
    void holdOn(const game::EnemyView& boss) {
        touchDown(boss.x(), boss.y());
        playUntil([&] { return boss.killing(); }, 5000);
        touchUp(boss.x(), boss.y());
    }
    // Slides across the spider's thread, below its top.
    void cutThread(const game::Spider1View& spider) {
        // Bounds are taken in stage coordinates, the ones the touches use. The single move then
        // runs from 20 left of the thread's left edge to 20 right of it, halfway down its height.
        const platform::Rectangle thread = spider.thread().getBounds(stage.get());
        const double y = thread.y + thread.height / 2;
        touchDown(thread.x - 20, y);
        touchMove(thread.x + 20, y);
        touchUp(thread.x + 20, y);
    }

    TraceRecorder trace;
};

TEST_F(TracedField, EachKillIsTracedWithTheEnemysKindAndWhatKilledIt) {
    const auto bug = enter("bug1");
    play(100);
    tapOn(*bug);
    const auto spider = enter<game::Spider1View>("spider1");
    play(1000);
    cutThread(*spider);
    const auto boss = enter("boss1");
    play(100);
    holdOn(*boss);
    enter("flyBug2");
    // The power comes last, after three enemies have already been killed. The exact list below
    // shows that it adds flyBug2 alone and traces none of the earlier three again, and that the
    // events keep the order of the kills.
    game->megaKill();
    EXPECT_EQ(trace.events("enemyKilled"), (std::vector<json>{
                                                {{"event", "enemyKilled"}, {"kind", "bug1"}, {"by", "tap"}},
                                                {{"event", "enemyKilled"}, {"kind", "spider1"}, {"by", "cut"}},
                                                {{"event", "enemyKilled"}, {"kind", "boss1"}, {"by", "hold"}},
                                                {{"event", "enemyKilled"}, {"kind", "flyBug2"}, {"by", "power"}},
                                            }));
}

TEST_F(TracedField, ABossThePowerFinishesIsThePowersKillAndOneItOnlyHurtsIsNoKill) {
    const auto weak = enter<game::Boss1View>("boss1");
    const auto strong = enter<game::Boss1View>("boss1");
    play(100);
    // Held down to below 51.1 life, the boss dies from the power's 50.6.
    touchDown(weak->x(), weak->y());
    // Waiting for less than 50 leaves the weak boss under the power's 50.6, while the other boss
    // keeps enough life to survive the same blow.
    playUntil([&] { return weak->lifeNumber() < 50; }, 5000);
    touchUp(weak->x(), weak->y());
    game->megaKill();
    EXPECT_TRUE(weak->killing());
    EXPECT_FALSE(strong->killing());
    EXPECT_EQ(trace.events("enemyKilled"),
              (std::vector<json>{{{"event", "enemyKilled"}, {"kind", "boss1"}, {"by", "power"}}}));
}

TEST_F(TracedField, ATheftAndADeliveryAreTracedAsHoneyChanges) {
    enter("bug1");
    // Left alone, the bug takes its honey and leaves the field. The event carries both the honey
    // left after the change and the signed change, here 10 less than at the start.
    playUntil([&] { return countOnScreen<game::EnemyView>() == 0; });
    EXPECT_EQ(trace.events("honeyChanged"),
              (std::vector<json>{{{"event", "honeyChanged"}, {"honey", HONEY - 10}, {"change", -10}}}));
}

TEST_F(TracedField, AHelpIsTracedWhenShownAndWhenDismissed) {
    // A help already seen would not show again, so number 2 is forgotten first. It then appears
    // within 2100 ms of the bug's entry, and tapping that bug is what dismisses it.
    forgetHelp(2);
    const auto bug = enter("bug1");
    play(2100);
    EXPECT_EQ(trace.events("helpShown"), (std::vector<json>{{{"event", "helpShown"}, {"help", 2}}}));
    EXPECT_TRUE(trace.events("helpDismissed").empty());
    tapOn(*bug);
    EXPECT_EQ(trace.events("helpDismissed"), (std::vector<json>{{{"event", "helpDismissed"}, {"help", 2}}}));
}

TEST_F(TracedField, ACompletedMissionIsTracedWithItsTitleAndThreshold) {
    model->gameMissions().verifyMissionsWave(9);
    EXPECT_TRUE(trace.events("missionCompleted").empty());
    // Thresholds are inclusive: 9 completes nothing, while 20 passes 10 and exactly meets 20, so
    // two events come from one call, lowest threshold first. The mission is named by its
    // untranslated title key, which keeps the trace the same in every locale.
    model->gameMissions().verifyMissionsWave(20);
    EXPECT_EQ(trace.events("missionCompleted"),
              (std::vector<json>{
                  {{"event", "missionCompleted"}, {"mission", "${mission_wave_1_title}"}, {"threshold", 10}},
                  {{"event", "missionCompleted"}, {"mission", "${mission_wave_2_title}"}, {"threshold", 20}},
              }));
}

// Plays a game begun by startGame, so its spawns and its end come from the game's own course.
class TracedGame : public GameViewTest {
protected:
    TraceRecorder trace;
};

TEST_F(TracedGame, AGameIsTracedFromItsStartThroughItsPausesToItsEnd) {
    startGame();
    play(1000);
    model->pause().setValue(true);
    model->pause().setValue(false);
    play(50000);  // the first ground bug takes the ten honey of the start
    ASSERT_EQ(game->hive().honey(), 0);
    const auto over = trace.events("gameOver");
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0]["wave"], 1);
    EXPECT_NEAR(over[0]["time"].get<double>(), game->currentTime(), 1);
    // The end of a game pauses it as well, which gives the second gamePaused after gameOver. Its
    // "over" field tells that pause from the player's.
    EXPECT_EQ(trace.sequence({"gameStarted", "gamePaused", "gameResumed", "gameOver"}),
              (std::vector<std::string>{"gameStarted", "gamePaused", "gameResumed", "gameOver", "gamePaused"}));
    EXPECT_EQ(trace.events("gamePaused").back()["over"], true);

    // The next game's start unpauses it: that is no resume.
    leaveGame();
    startGame();
    // The recorder keeps the first game's events, so the list covers both games: a second
    // gameStarted is added, but the count of gameResumed stays at one.
    EXPECT_EQ(trace.sequence({"gameStarted", "gameResumed"}),
              (std::vector<std::string>{"gameStarted", "gameResumed", "gameStarted"}));
}

TEST_F(TracedGame, EverySpawnIsTracedWithItsKindAndWave) {
    startGame();
    play(42000);  // the first tick of wave 1
    EXPECT_EQ(trace.events("enemySpawned"),
              (std::vector<json>{{{"event", "enemySpawned"}, {"kind", "bug1"}, {"wave", 1}}}));
}

// Records from before the boot, so the events of the start-up itself are caught.
class TracedBoot : public GameBootTest {
protected:
    TraceRecorder trace;
};

TEST_F(TracedBoot, TheStartUpsAnalyticsAndEverySecondMenuVisitsAdvertisementAreTraced) {
    bootToMenu();
    runMs(FRAME_MS);
    EXPECT_EQ(trace.events("analyticsSent"),
              (std::vector<json>{{{"event", "analyticsSent"}, {"screen", "Application"},
                                  {"dimension1", model()->startDate()}}}));
    EXPECT_EQ(trace.events("adRequested").size(), 1u) << "at start-up";
    visitMenuAgain();
    visitMenuAgain();
    // Of two visits in a row exactly one asks for an advertisement, so the single start-up request
    // grows to two, not three.
    EXPECT_EQ(trace.events("adRequested").size(), 2u) << "on the second visit";
    // The trace is held against the requests that reached the advertisement service, so an event
    // without a request, or the reverse, fails.
    EXPECT_EQ(trace.events("adRequested").size(), ads->requests.size());
    ads->deliver(platform::AdKind::Interstitial);
    // Only the last event is compared, since the start-up's Application event is still in the
    // list.
    EXPECT_EQ(trace.events("analyticsSent").back(),
              (json{{"event", "analyticsSent"}, {"screen", "Interstitial"}, {"metric1", 1}}));
}

}  // namespace
