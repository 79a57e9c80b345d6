/*
 * Runs the whole game screen on a test stage: how it is built and laid out, how a game starts,
 * pauses, ends and starts again, and what it reports to the missions and the main view. Nearly
 * everything hangs on two clocks. The game's own clock is attached to the global one while a game
 * runs and detached by a pause or by leaving the stage, whereas the game-over notice and the
 * switch to the score run on the global clock and go on through the pause. Test enemies are
 * registered before the start wherever real ones could steal the honey and end the game early.
 */
#include "game/consts/ViewStates.hpp"
#include "game/play/BeeView.hpp"
#include "game/play/BlossomView.hpp"
#include "game/play/EnemyManager.hpp"
#include "game/play/HiveView.hpp"
#include "game/play/MegaKillButton.hpp"
#include "game/play/Pictures.hpp"

#include "gaming/components/Image.hpp"
#include "gaming/layouts/ILayoutContext.hpp"
#include "gaming/navigation/ViewStateEvent.hpp"

#include "pindra/audio/AudioMixer.hpp"

#include "platform/core/Log.hpp"

#include "support/GameViewTest.hpp"
#include "support/TestEnemy.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace game;
using game_test::enterTestEnemy;
using game_test::GameViewTest;
using game_test::TestEnemy;

namespace {

// Records the view-state requests that bubble up to the main view.
class GameViewRequests : public GameViewTest {
protected:
    // Each request is stored as the event's type, a space and the requested state, in the order of
    // arrival. The cast holds because the two types listened for belong to ViewStateEvent.
    GameViewRequests() {
        for (const char* type : {gaming::ViewStateEvent::SWITCH_TO_STATE, gaming::ViewStateEvent::OPEN_POPUP}) {
            listeners.emplace_back(mainView->addEventListener(type, [this](platform::Event& event) {
                requests.push_back(event.type() + " " + static_cast<gaming::ViewStateEvent&>(event).state());
            }));
        }
    }
    std::vector<std::string> requests;
    // Declared after the requests and so destroyed before them, which removes the listeners while
    // the vector they write to still exists.
    std::vector<platform::ScopedListener> listeners;
};

// A detached clock gets no time from the global one, so this tells whether the game is running.
bool attachedToGlobalClock(const GameView& view) {
    return platform::Runtime::current().globalClock().contains(view.clock().get());
}

double musicVolume() { return pindra::Pindra::current().audioMixer()->musicVolume(); }

using GameViewScreen = GameViewTest;

TEST_F(GameViewScreen, IsBuiltInDrawingOrderOnABottomAlignedContext) {
    const auto& children = game->children();
    // An assertion rather than an expectation, since the lines below index up to 12.
    ASSERT_EQ(children.size(), 13u);
    EXPECT_EQ(children[0]->blendMode(), platform::BlendMode::None) << "the opaque meadow";
    EXPECT_NE(dynamic_cast<HiveView*>(children[1].get()), nullptr);
    EXPECT_EQ(children[2].get(), &game->pauseButton());
    EXPECT_NE(dynamic_cast<gaming::Image*>(children[3].get()), nullptr) << "the time and wave panel";
    EXPECT_EQ(children[4].get(), &game->timeLabel());
    EXPECT_EQ(children[5].get(), &game->megaKillButton());
    // The blossoms take the places 6 to 11, which leaves 12 for the wave label on top.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(children[6 + i], game->blossoms()[i]) << i;
    EXPECT_EQ(children[12].get(), &game->waveLabel());
    EXPECT_EQ(game->noticeLabel().parent(), nullptr) << "made, not added";
    EXPECT_EQ(game->layoutContext()->hAlign(), "center");
    EXPECT_EQ(game->layoutContext()->vAlign(), "bottom");
}

// Missing art must give something drawable instead of null or an empty list, so that callers need
// no check of their own. An empty animation becomes a single blank frame.
TEST(GamePictures, AMissingPictureOrAnimationIsABlankWithALogLine) {
    platform::LogCapture log;
    EXPECT_NE(game::picture(nullptr), nullptr);
    const auto blank = game::frames({});
    ASSERT_EQ(blank.size(), 1u);
    EXPECT_NE(blank[0], nullptr);
    EXPECT_TRUE(log.contains("missing")) << log.text();
}

TEST_F(GameViewScreen, PlacesTheBlossomsWhereTheMeadowIsAlignedToTheBottom) {
    startGame();
    // Stage 360 × 640: the design scale is 640 / 1360 and the canvas is 361.4 wide, centred.
    const double f = 640.0 / 1360;
    // The canvas is 768 × 0.4706 = 361.4 wide on a stage of 360, so centring pushes 0.7 pixels off
    // each side. The first blossom lands at 35.3 - 0.7 = 34.6. The height fits exactly, so y needs
    // no shift.
    const double shiftX = (768 * f - 360) / 2;
    EXPECT_NEAR(game->blossoms()[0]->x(), 75 * f - shiftX, 1e-9);
    EXPECT_NEAR(game->blossoms()[0]->y(), 554 * f, 1e-9);
    EXPECT_NEAR(game->blossoms()[5]->x(), 715 * f - shiftX, 1e-9);
    EXPECT_NEAR(game->hive().x(), 180, 1e-9) << "centred";
}

TEST_F(GameViewScreen, AGameStartsFreshAndRunsItsClockOnTheGlobalOne) {
    // The pause is set before the start to prove that a new game clears it and attaches its clock.
    model->pause().setValue(true);
    EXPECT_FALSE(attachedToGlobalClock(*game));
    startGame();
    EXPECT_TRUE(attachedToGlobalClock(*game));
    EXPECT_FALSE(model->pause().value());
    EXPECT_FALSE(model->helpPause().value());
    EXPECT_EQ(game->hive().honey(), 10);
    EXPECT_EQ(game->hive().honeyLabel().textLocalized(), "10");
    EXPECT_EQ(game->waveLabel().text(), "${wave} 0");
    EXPECT_EQ(game->timeLabel().textLocalized(), "Time 00:00");
    EXPECT_EQ(game->enemyManager().wave(), 0);
    EXPECT_DOUBLE_EQ(musicVolume(), 0.4);
    play(2500);
    EXPECT_NEAR(game->currentTime(), 2500, 20);
    // The label counts full seconds, so 2500 ms shows as 2.
    EXPECT_EQ(game->timeLabel().textLocalized(), "Time 00:02");
}

TEST_F(GameViewScreen, LeavingTheStageEndsTheGameAndStoresTheMissionsProgress) {
    startGame();
    play(5000);
    const auto survive = GameMissions::missionsOf(model->gameMissions().missionsSurvive()).front();
    // Progress stays out of the stored value while the game runs and is added to it only on
    // leaving.
    EXPECT_EQ(survive->savedValue().value(), 0);
    leaveGame();
    EXPECT_FALSE(attachedToGlobalClock(*game));
    EXPECT_DOUBLE_EQ(musicVolume(), 1);
    EXPECT_NEAR(survive->savedValue().value(), 5000, 20) << "the game's time folded into the stored value";
    const double stopped = game->currentTime();
    play(1000);
    EXPECT_EQ(game->currentTime(), stopped) << "no time counted off the stage";
}

TEST_F(GameViewScreen, MutedSoundsLeaveTheMusicVolumeAlone) {
    model->setMuteSounds(true);
    // The volume is set to 0 so that a write by the start, which would make it 0.4, or by leaving,
    // which would make it 1, could not go unnoticed.
    pindra::Pindra::current().audioMixer()->setMusicVolume(0);
    startGame();
    EXPECT_EQ(musicVolume(), 0);
    leaveGame();
    EXPECT_EQ(musicVolume(), 0);
}

TEST_F(GameViewScreen, APauseIsNotCounted) {
    game_test::registerTestEnemies(*game);  // no thefts: the game runs as long as the test
    startGame();
    // One extra frame carries the time safely past the full minute. After the 20 s pause only the
    // last 10 s are added, which gives 01:10.
    play(60000 + FRAME_MS);
    EXPECT_EQ(game->timeLabel().textLocalized(), "Time 01:00");
    model->pause().setValue(true);
    play(20000);
    EXPECT_EQ(game->timeLabel().textLocalized(), "Time 01:00");
    model->pause().setValue(false);
    play(10000);
    EXPECT_EQ(game->timeLabel().textLocalized(), "Time 01:10");
}

TEST_F(GameViewScreen, APauseStopsTheClockTheTimerAndTheCharactersSounds) {
    game_test::registerTestEnemies(*game);
    startGame();
    auto enemy = enterTestEnemy(*game);
    model->pause().setValue(true);
    EXPECT_FALSE(attachedToGlobalClock(*game));
    // A character's sound does not stop with the clock by itself, so the game has to tell each one
    // to pause and later to resume, once per change.
    EXPECT_EQ(enemy->soundPauses, 1);
    model->pause().setValue(false);
    EXPECT_TRUE(attachedToGlobalClock(*game));
    EXPECT_EQ(enemy->soundResumes, 1);
}

TEST_F(GameViewScreen, TheBestTimeIsCelebratedOnceWhenPassed) {
    game_test::registerTestEnemies(*game);  // no thefts: the game runs as long as the test
    model->bestTime().setValue(90000);
    startGame();
    // Five frames short of the best time, the sound must not have played yet. The next ten frames
    // end five beyond it.
    play(90000 - 5 * FRAME_MS);
    EXPECT_FALSE(sounding(GameSoundBundle::SCORE_IMPROVED_SOUND));
    play(10 * FRAME_MS);
    EXPECT_TRUE(sounding(GameSoundBundle::SCORE_IMPROVED_SOUND));
    play(500);
    EXPECT_GT(game->timeLabel().scaleX(), 1.05) << "growing";
    // Clearing the sounds heard so far lets the last check catch a second celebration.
    silenceSounds();
    play(30000);
    EXPECT_NEAR(game->timeLabel().scaleX(), 1, 1e-9) << "settled back";
    EXPECT_FALSE(sounding(GameSoundBundle::SCORE_IMPROVED_SOUND)) << "once per game";
}

TEST_F(GameViewScreen, TheCelebrationStartsOnTheFirstFrameAfterTheBestTime) {
    game_test::registerTestEnemies(*game);  // no thefts: the game runs as long as the test
    model->bestTime().setValue(90000);
    startGame();
    // The loop checks every frame up to and including exactly 90000 and ends on the first one
    // beyond. The sound has to be there on that very frame, without another step.
    while (game->currentTime() <= 90000) {
        EXPECT_FALSE(sounding(GameSoundBundle::SCORE_IMPROVED_SOUND)) << game->currentTime();
        play(FRAME_MS);
    }
    EXPECT_TRUE(sounding(GameSoundBundle::SCORE_IMPROVED_SOUND));
}

// A best time that was never set must not count as one that the first frame beats.
TEST_F(GameViewScreen, WithoutABestTimeThereIsNoCelebration) {
    game_test::registerTestEnemies(*game);  // no thefts: the game runs as long as the test
    startGame();
    play(120000);
    EXPECT_FALSE(sounding(GameSoundBundle::SCORE_IMPROVED_SOUND));
    EXPECT_EQ(game->timeLabel().scaleX(), 1);
}

TEST_F(GameViewScreen, AWaveNoticeFreezesWithAPause) {
    startGame();
    game->showWave(3);
    EXPECT_EQ(game->waveLabel().text(), "${wave} 3");
    auto& notice = game->noticeLabel();
    EXPECT_EQ(notice.parent(), game.get());
    EXPECT_EQ(notice.text(), "${wave} 3");
    // The notice fades in over its first second, so halfway through its alpha is about 0.5.
    play(500);
    const double halfFaded = notice.alpha();
    EXPECT_NEAR(halfFaded, 0.5, 0.05);
    model->pause().setValue(true);
    // Five seconds would outlast the notice if it ran on the global clock. After the resume 500 +
    // 1600 = 2100 ms have counted, just past its two seconds.
    play(5000);
    EXPECT_EQ(notice.alpha(), halfFaded);
    EXPECT_EQ(notice.parent(), game.get());
    model->pause().setValue(false);
    play(1600);
    EXPECT_EQ(notice.parent(), nullptr) << "removed once its two seconds are over";
}

// No frame is played, so the mission has to learn of the wave within the call itself.
TEST_F(GameViewScreen, TheWaveReachesTheWaveMissions) {
    startGame();
    game->showWave(10);
    const auto first = GameMissions::missionsOf(model->gameMissions().missionsWave()).front();
    EXPECT_TRUE(first->completed().value());
}

TEST_F(GameViewRequests, ThePauseButtonAsksForThePausePopUp) {
    startGame();
    game_test::GameViewTest::tap(game->pauseButton());
    // The first word is the value of the event type constant, so its spelling has to match
    // exactly.
    EXPECT_EQ(requests, (std::vector<std::string>{"openPoPup pause"}));
}

TEST_F(GameViewRequests, GameOverFreezesTheGameAndShowsTheScoreTwoSecondsLater) {
    game_test::registerTestEnemies(*game);
    startGame();
    play(3000);
    auto enemy = enterTestEnemy(*game);
    // Emptying the hive ends the game within this call: the pause, the stored time and the notice
    // are all checked before another frame plays.
    game->hive().setHoney(0);
    EXPECT_TRUE(model->pause().value());
    EXPECT_NEAR(model->currentTime().value(), 3000, 20);
    EXPECT_EQ(game->noticeLabel().text(), "${game_over}");
    const double enemyAlpha = enemy->alpha();
    play(1000);
    EXPECT_GT(game->noticeLabel().alpha(), 0.9) << "the notice runs on the global clock";
    EXPECT_NEAR(game->currentTime(), 3000, 20) << "the time stands";
    EXPECT_EQ(enemy->alpha(), enemyAlpha);
    // The wait now stands two frames short of two seconds, and the four frames after it carry it
    // two frames past.
    play(1000 - 2 * FRAME_MS);
    EXPECT_TRUE(requests.empty());
    play(4 * FRAME_MS);
    EXPECT_EQ(requests, (std::vector<std::string>{"switchToState score"}));
}

// Honey set to 0 twice must not queue a second switch, and lifting the pause must not set the
// finished game running again. The 2500 ms leave room for a second request to show up.
TEST_F(GameViewRequests, AfterGameOverTheGameStaysPausedAndEndsOnce) {
    startGame();
    game->hive().setHoney(0);
    game->hive().setHoney(0);
    model->pause().setValue(false);  // the pause pop-up closing
    EXPECT_FALSE(attachedToGlobalClock(*game));
    play(2500);
    EXPECT_EQ(requests, (std::vector<std::string>{"switchToState score"}));
}

TEST_F(GameViewRequests, LeavingBeforeTheScoreSwitchCancelsIt) {
    startGame();
    game->hive().setHoney(0);
    play(500);
    leaveGame();
    startGame();
    // The abandoned switch would have come due 2000 ms after the game over, which is well inside
    // these three seconds.
    play(3000);
    EXPECT_TRUE(requests.empty()) << "a new game is not cut short by the last one's game over";
}

// The old game is left with enemies, a bee and a notice on the field, each of them an extra child
// of the screen. The new one must be back at the 13 children it was built with.
TEST_F(GameViewScreen, ANewGameAfterGameOverStartsOnAnEmptyField) {
    game_test::registerTestEnemies(*game);
    startGame();
    play(9000);
    enterTestEnemy(*game);
    enterTestEnemy(*game, 100, 900);
    game->showWave(1);
    ASSERT_TRUE(game->blossoms()[0]->hasPollen()) << "every blossom blooms within 7 s";
    tap(*game->blossoms()[0]);
    ASSERT_EQ(countOnScreen<BeeView>(), 1u);
    game->hive().setHoney(0);
    // Long enough for the score switch at two seconds to have happened, as it would before a
    // player leaves.
    play(2100);
    leaveGame();
    startGame();
    EXPECT_EQ(game->hive().honey(), 10);
    EXPECT_EQ(game->waveLabel().text(), "${wave} 0");
    EXPECT_EQ(game->timeLabel().textLocalized(), "Time 00:00");
    EXPECT_EQ(countOnScreen<EnemyView>(), 0u);
    EXPECT_EQ(countOnScreen<BeeView>(), 0u);
    EXPECT_EQ(countOnScreen<gaming::Particle>(), 0u);
    EXPECT_EQ(game->noticeLabel().parent(), nullptr);
    EXPECT_FALSE(model->pause().value());
    EXPECT_EQ(game->children().size(), 13u);
}

TEST_F(GameViewScreen, ThePowerKillsEveryEnemyThatIsNotDyingYet) {
    game_test::registerTestEnemies(*game);
    startGame();
    auto first = enterTestEnemy(*game, 200, 900);
    auto second = enterTestEnemy(*game, 500, 900);
    auto dying = enterTestEnemy(*game, 384, 1100);
    dying->hit();
    play(300);
    // The third enemy is 300 ms into its 500 ms death here. Killing it again would restart the
    // animation, and it would still be on the stage at the next check.
    game->megaKill();
    EXPECT_TRUE(sounding(GameSoundBundle::HIT_SOUND));
    EXPECT_TRUE(first->killing());
    EXPECT_TRUE(second->killing());
    play(200 + FRAME_MS);
    EXPECT_EQ(dying->parent(), nullptr) << "finishes its own death";
    EXPECT_EQ(first->parent(), game.get());
    // The other two began dying at the power, so 200 + 300 ms and two frames complete their half
    // second.
    play(300 + FRAME_MS);
    EXPECT_EQ(countOnScreen<EnemyView>(), 0u);
}

// The answer follows the stage and not the pool: an enemy that was released still exists, but no
// longer counts.
TEST_F(GameViewScreen, KnowsWhetherAnEnemyIsOnTheScreen) {
    game_test::registerTestEnemies(*game);
    startGame();
    EXPECT_FALSE(game->containsEnemy());
    auto enemy = enterTestEnemy(*game);
    EXPECT_TRUE(game->containsEnemy());
    enemy->release();
    EXPECT_FALSE(game->containsEnemy());
}

}  // namespace
