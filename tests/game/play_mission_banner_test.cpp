/*
 * Checks the banner that the running game screen shows when a mission is completed: its text and
 * sound, its five seconds on the screen, and its place at several stage sizes. Completing a
 * mission in the model is all a test does to bring one up; the banners are then found among the
 * game's children. Their time runs on through a pause and after the game is left, but a mission
 * completed outside a running game shows none.
 */
#include "game/popups/MissionCompletedPopUpView.hpp"

#include "support/GameViewTest.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace game;

namespace {

class MissionBannerTest : public game_test::GameViewTest {
protected:
    // Takes the screen so that a derived fixture can set the stage size before the game is built
    // and started.
    explicit MissionBannerTest(game_test::TestScreen screen = {}) : GameViewTest(screen) { startGame(); }

    // Keeps the order of the children, so a later banner in the result lies above an earlier one.
    std::vector<std::shared_ptr<MissionCompletedPopUpView>> banners() const {
        std::vector<std::shared_ptr<MissionCompletedPopUpView>> found;
        for (const auto& child : game->children()) {
            if (auto banner = std::dynamic_pointer_cast<MissionCompletedPopUpView>(child)) found.push_back(banner);
        }
        return found;
    }
    // Completes the first mission of the wave group (reach wave 10).
    void completeWaveMission() { model->gameMissions().verifyMissionsWave(10); }
    // Bounds in the game's own coordinates, which lets objects with different parents be compared.
    platform::Rectangle onScreen(const platform::DisplayObject& object) const { return object.getBounds(game.get()); }
};

TEST_F(MissionBannerTest, ShowsTheMissionsCompletionTextOnTopOfTheScreen) {
    completeWaveMission();
    ASSERT_EQ(banners().size(), 1u);
    const auto banner = banners().front();
    EXPECT_EQ(game->children().back(), banner);
    EXPECT_EQ(banner->missionCompletedLabel().text(), "${mission_wave_1_completed_text}");
    EXPECT_EQ(banner->missionCompletedLabel().textLocalized(), "MISSION COMPLETED: Reach wave 10");
    EXPECT_TRUE(sounding(GameSoundBundle::MISSION_COMPLETED_SOUND));
    EXPECT_FALSE(banner->touchable()) << "the game under it stays playable";
}

TEST_F(MissionBannerTest, StaysFiveSecondsOfRealTimeAlsoWhilePaused) {
    completeWaveMission();
    model->pause().setValue(true);
    // Two frames short of five seconds; the three frames that follow end one frame past them.
    play(5000 - 2 * FRAME_MS);
    EXPECT_EQ(banners().size(), 1u);
    play(3 * FRAME_MS);
    EXPECT_TRUE(banners().empty());
}

TEST_F(MissionBannerTest, TwoMissionsShowTwoBannersAtOnePlaceTheLaterAbove) {
    completeWaveMission();
    play(1000);
    model->gameMissions().verifyMissionsWave(20);
    const auto shown = banners();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1]->missionCompletedLabel().text(), "${mission_wave_2_completed_text}");
    EXPECT_GT(game->getChildIndex(shown[1].get()), game->getChildIndex(shown[0].get()));
    EXPECT_EQ(onScreen(*shown[0]), onScreen(*shown[1]));
    // The first banner is now 5000 ms old and a frame, the second only 4000 and a frame, so just
    // the first has gone.
    play(4000 + FRAME_MS);
    EXPECT_EQ(banners().size(), 1u) << "each goes after its own five seconds";
}

TEST_F(MissionBannerTest, ABannerLeftBehindOnTheScreenGoesWhenItsTimeIsUp) {
    completeWaveMission();
    // This shared pointer keeps the banner alive after its removal, so its parent can still be
    // asked for.
    const auto banner = banners().front();
    leaveGame();
    EXPECT_EQ(banner->parent(), game.get()) << "it leaves with the screen";
    play(5000 + FRAME_MS);
    EXPECT_EQ(banner->parent(), nullptr);
}

TEST_F(MissionBannerTest, NoBannerWhenTheGameIsNotRunning) {
    leaveGame();
    completeWaveMission();
    EXPECT_TRUE(banners().empty());
}

struct StageCase {
    int width;
    int height;
};

class BannerPlace : public MissionBannerTest, public ::testing::WithParamInterface<StageCase> {
protected:
    // GetParam is static, so it can be used here although the parameter interface is constructed
    // after MissionBannerTest.
    BannerPlace() : MissionBannerTest({GetParam().width, GetParam().height, 240}) {}
};

TEST_P(BannerPlace, SitsInTheTopRowBetweenTheTimePanelAndThePauseButton) {
    completeWaveMission();
    const auto banner = banners().front();
    const platform::Rectangle area = onScreen(*banner);
    const platform::Rectangle pause = onScreen(game->pauseButton());
    // Found by position: a change in the order in which the game adds its children would put
    // another object here.
    const platform::Rectangle time = onScreen(*game->getChildAt(3));  // the time and wave panel
    EXPECT_LE(area.x + area.width, pause.x) << "never over the pause button";
    EXPECT_GE(area.x, time.x + time.width) << "right of the time and wave panel";
    EXPECT_LT(area.y, pause.y + pause.height) << "in the top row";
    EXPECT_NEAR(area.height / area.width, 120.0 / 450, 0.01) << "shrunk evenly";
    // The larger of the two ratios sets the limit. For 960 by 720 these are 1.25 and about 0.53,
    // so the banner may be at most 562.5 wide, plus half a unit of tolerance.
    const double f = std::max(GetParam().width / 768.0, GetParam().height / 1360.0);
    EXPECT_LE(area.width, 450 * f + 0.5);
}

INSTANTIATE_TEST_SUITE_P(Stages, BannerPlace,
                         ::testing::Values(StageCase{360, 640}, StageCase{1080, 1920}, StageCase{960, 720},
                                           StageCase{768, 1024}));

}  // namespace
