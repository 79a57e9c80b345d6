/*
 * Checks the score screen inside the booted game: the best time it keeps, the labels, the cross
 * promotion picture and the ways back to the menu. No game is played: showScoreAfterGame() writes
 * the time into the model, requests the score state and runs one frame for the switch to happen.
 * Tests that show the screen repeatedly go back to the menu in between, so that each showing is a
 * new entry.
 */
#include "game/screens/AdView.hpp"
#include "game/screens/MenuView.hpp"
#include "game/screens/ScoreView.hpp"

#include "game/support/GameBootTest.hpp"

#include <cmath>
#include <limits>

using namespace game;
using game_test::GameBootTest;

namespace {

// Stands for a best time not yet set. NaN compares false with every number, so it has to be tested
// with std::isnan.
constexpr double NONE = std::numeric_limits<double>::quiet_NaN();

class ScoreTest : public GameBootTest {
protected:
    void SetUp() override {
        storeEarlierRun();
        bootToMenu();
        loadGameTextures();
    }
    // A game of `ms` has ended: the score screen shows.
    void showScoreAfterGame(double ms) {
        model()->currentTime().setValue(ms);
        request(gaming::ViewStateEvent::SWITCH_TO_STATE, ViewStates::SCORE);
        runMs(FRAME_MS);
        // A failed ASSERT leaves only this helper; the calling test still runs on.
        ASSERT_EQ(shownScreen(), "ScoreView");
    }
    std::shared_ptr<ScoreView> score() const { return screen<ScoreView>(ViewStates::SCORE); }
};

}  // namespace

TEST_F(ScoreTest, TheBestTimeChangesOnlyWhenBeatenOrUnset) {
    struct Case {
        const char* name;
        double best;
        double time;
        double bestAfter;
    };
    const Case cases[] = {
        {"first game ever, even of 0 ms", NONE, 0, 0},
        {"first game ever", NONE, 42000, 42000},
        {"beaten", 30000, 30001, 30001},
        {"equal is not a new best", 30000, 30000, 30000},
        {"shorter", 30000, 12000, 30000},
    };
    for (const auto& c : cases) {
        model()->bestTime().setValue(c.best);
        int notices = 0;
        auto listener = model()->bestTime().bindListener([&](const gaming::BindingEvent&) { ++notices; });
        // Whatever binding the listener may itself report is not counted.
        notices = 0;
        showScoreAfterGame(c.time);
        EXPECT_EQ(model()->bestTime().value(), c.bestAfter) << c.name;
        // One notice for a change, none otherwise: 30001 against 30000 gives 1, 30000 against
        // 30000 gives 0. An unset best needs the isnan test, since 42000 > NaN is false.
        EXPECT_EQ(notices, std::isnan(c.best) || c.time > c.best ? 1 : 0) << c.name;
        // The listener holds a reference to `notices`, which ends with this turn of the loop, so
        // it must be unbound before then.
        model()->bestTime().unbindListener(listener);
        // Stored at once, not at the next deactivation.
        EXPECT_EQ(storedRecord().getNumber("bestTime"), c.bestAfter) << c.name;
        request(gaming::ViewStateEvent::SWITCH_TO_STATE, ViewStates::MENU);
        runMs(FRAME_MS);
    }
}

TEST_F(ScoreTest, TheTimeShowsInMinutesAndSeconds) {
    showScoreAfterGame(65400);
    // 65400 ms are 1 minute and 5.4 seconds; the fraction is dropped.
    EXPECT_EQ(score()->scoreLabel()->textLocalized(), "01:05");
}

TEST_F(ScoreTest, ANewBestTimeIsOnTheMenuWhenItIsNextSeen) {
    showScoreAfterGame(75000);
    tapButton(*score(), "MenuUpButton");
    EXPECT_EQ(shownScreen(), "MenuView");
    EXPECT_EQ(screen<MenuView>(ViewStates::MENU)->bestScoreLabel()->textLocalized(), "01:15");
}

TEST_F(ScoreTest, EachShowingHasOneCrossPromotionPicture) {
    for (int showing = 0; showing < 4; ++showing) {
        showScoreAfterGame(1000);
        const auto& ad = score()->adView();
        EXPECT_EQ(ad->numChildren(), 1u) << showing;
        ASSERT_NE(ad->shownItem(), nullptr);
        EXPECT_NE(std::find(ad->items().begin(), ad->items().end(), ad->shownItem()), ad->items().end());
        request(gaming::ViewStateEvent::SWITCH_TO_STATE, ViewStates::MENU);
        runMs(FRAME_MS);
        // Leaving the screen takes the picture out, so the next showing starts empty and again
        // ends up with exactly one.
        EXPECT_EQ(ad->numChildren(), 0u) << showing;
    }
}

TEST_F(ScoreTest, BackReturnsToTheMenuAtOnce) {
    showScoreAfterGame(1000);
    pressBack();
    EXPECT_EQ(shownScreen(), "MenuView");
}

TEST_F(ScoreTest, LeavingForTheMenuClosesAPausePopUpLeftOpen) {
    showScoreAfterGame(1000);
    request(gaming::ViewStateEvent::OPEN_POPUP, ViewStates::PAUSE);
    runMs(FRAME_MS);
    ASSERT_EQ(openPopUp(), "PausePopUpView");
    // The pop-up lies over the button: its trigger comes as if the player had reached it.
    buttonShowing(*score(), "MenuUpButton")
        ->platformButton()
        .dispatchEventWith(platform::DisplayEvent::TRIGGERED, true);
    runMs(FRAME_MS);
    EXPECT_EQ(shownScreen(), "MenuView");
    EXPECT_EQ(openPopUp(), "");
    EXPECT_FALSE(coverShown());
}
