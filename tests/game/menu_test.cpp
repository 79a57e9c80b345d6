/*
 * Boots the game as far as its menu on a simulated device and checks how the menu answers to
 * elapsed time, taps, the back key and stored settings. Most tests call storeEarlierRun before
 * bootToMenu, so that the boot finds a record and the first-start language prompt stays away; its
 * callback can put further settings in that record. After that the tests drive simulated time and
 * input, then read the model, the open pop-up, the cover and the children on the stage.
 */
#include "game/popups/LocalePopUpView.hpp"
#include "game/screens/GameURLs.hpp"
#include "game/screens/MenuView.hpp"

#include "platform/core/Log.hpp"

#include "game/support/GameBootTest.hpp"

using namespace game;
using game_test::GameBootTest;

namespace {

class MenuTest : public GameBootTest {
protected:
    // The device kind goes through the constructor because the fixture, and with it the base
    // class, is built before the test body runs.
    explicit MenuTest(platform::DeviceKind kind = platform::DeviceKind::Desktop) : GameBootTest(kind) {}
    std::shared_ptr<MenuView> menu() const { return screen<MenuView>(ViewStates::MENU); }
};

class IosMenuTest : public MenuTest {
protected:
    IosMenuTest() : MenuTest(platform::DeviceKind::Ios) {}
};

}  // namespace

TEST_F(MenuTest, InterstitialsAreAskedForOnTheSecondAndFourthVisits) {
    bootToMenu();
    // The start-up request; the first visit asks for none.
    ASSERT_EQ(ads->requests.size(), 1u);
    // Running totals, one per visit from the second on. The expected 2, 2, 3 means visit 2 adds a
    // request to the start-up one, visit 3 adds none and visit 4 adds the next.
    std::vector<std::size_t> requestsAfterVisit;
    for (int visit = 2; visit <= 4; ++visit) {
        visitMenuAgain();
        requestsAfterVisit.push_back(ads->requests.size());
    }
    EXPECT_EQ(requestsAfterVisit, (std::vector<std::size_t>{2, 2, 3}));
    for (const auto& request : ads->requests) EXPECT_FALSE(request.showOnArrival);
}

TEST_F(MenuTest, TheRatePromptOpensOnceAtTheFirstVisitAfterNinetySeconds) {
    storeEarlierRun();
    bootToMenu();
    // One second short of the limit. The prompt is decided when the menu is entered, so each point
    // in time is followed by a new visit.
    runUntilMs(MenuView::RATE_PROMPT_AFTER_MS - 1000);
    visitMenuAgain();
    EXPECT_EQ(openPopUp(), "");

    runUntilMs(MenuView::RATE_PROMPT_AFTER_MS + 500);
    visitMenuAgain();
    ASSERT_EQ(openPopUp(), "RatePopUpView");
    EXPECT_TRUE(coverShown());
    runMs(500);  // the zoom
    tapButton(*popUpView(ViewStates::RATE), "CancelUpButton");
    EXPECT_EQ(openPopUp(), "");
    EXPECT_FALSE(coverShown());
    EXPECT_FALSE(model()->userRatedApplication());

    // The player has still not rated and the time is still past the limit, so only the earlier
    // showing can keep the prompt away here.
    visitMenuAgain();
    EXPECT_EQ(openPopUp(), "");
}

TEST_F(MenuTest, NoRatePromptOnceThePlayerHasRated) {
    // This flag is what separates the run from the one above, where a visit at the same time opens
    // the prompt.
    storeEarlierRun([](platform::Record& record) { record.setBool("userRatedApplication", true); });
    bootToMenu();
    runUntilMs(MenuView::RATE_PROMPT_AFTER_MS + 500);
    visitMenuAgain();
    EXPECT_EQ(openPopUp(), "");
}

TEST_F(MenuTest, TheFirstStartAsksForALanguageWithEnglishChosen) {
    bootToMenu();
    EXPECT_EQ(model()->locale(), "en");
    // Stops two frames before the delay ends and then plays those two frames, so the prompt has to
    // open inside that window: neither early nor more than a frame or so late.
    runMs(MenuView::LOCALE_PROMPT_DELAY_MS - 2 * FRAME_MS);
    EXPECT_EQ(openPopUp(), "");
    runMs(2 * FRAME_MS);
    ASSERT_EQ(openPopUp(), "LocalePopUpView");
    const auto locale = std::dynamic_pointer_cast<LocalePopUpView>(popUpView(ViewStates::LOCALE));
    EXPECT_EQ(locale->group.selectedIndex(), 0);
    const auto toggles = locale->group.buttons();
    // Asserted rather than expected, because the next lines index both toggles.
    ASSERT_EQ(toggles.size(), 2u);
    EXPECT_TRUE(toggles[0]->selected());
    EXPECT_FALSE(toggles[1]->selected());
}

TEST_F(MenuTest, AStoredLocaleMeansNoLanguagePrompt) {
    storeEarlierRun([](platform::Record& record) { record.setText("locale", "ru"); });
    bootToMenu();
    runMs(1000);
    EXPECT_EQ(openPopUp(), "");
    EXPECT_EQ(model()->locale(), "ru");
}

TEST_F(MenuTest, BackTwiceOpensThenClosesTheExitPopUp) {
    storeEarlierRun();
    bootToMenu();
    pressBack();
    EXPECT_EQ(openPopUp(), "ExitPopUpView");
    EXPECT_TRUE(coverShown());
    EXPECT_EQ(shownScreen(), "MenuView");
    // The second press goes to the open pop-up and closes it instead of opening another. The list
    // of children then holds the menu alone, which shows that pop-up and cover have both left the
    // stage.
    pressBack();
    EXPECT_EQ(openPopUp(), "");
    EXPECT_FALSE(coverShown());
    EXPECT_EQ(shownChildren(), std::vector<std::string>{"MenuView"});
}

TEST_F(MenuTest, EachButtonLeadsWhereItSays) {
    struct Case {
        const char* button;
        const char* screen;
        // An empty name stands for no open pop-up, which is what openPopUp returns in that case.
        const char* popUp;
    };
    const Case cases[] = {
        {"MissionsUpButton", "MissionsView", ""},
        {"CreditsUpButton", "CreditsView", ""},
        {"LanguageUpButton", "MenuView", "LocalePopUpView"},
        {"CancelUpButton", "MenuView", "ExitPopUpView"},
    };
    storeEarlierRun();
    bootToMenu();
    for (const auto& c : cases) {
        tapButton(*menu(), c.button);
        EXPECT_EQ(shownScreen(), c.screen) << c.button;
        EXPECT_EQ(openPopUp(), c.popUp) << c.button;
        // Puts every case back on the plain menu. Both pop-ups are told to close whichever button
        // was tapped, so closing one that is not open must do no harm, and the 500 ms let the
        // changes finish before the next tap.
        for (const char* state : {ViewStates::LOCALE, ViewStates::EXIT})
            request(gaming::ViewStateEvent::CLOSE_POPUP, state);
        request(gaming::ViewStateEvent::SWITCH_TO_STATE, ViewStates::MENU);
        runMs(500);
    }
}

TEST_F(MenuTest, PlayFadesToTheLoadingScreen) {
    storeEarlierRun();
    bootToMenu();
    tapButton(*menu(), "PlayUpButton");
    EXPECT_EQ(mainView()->navigator->currentViewState->name(), ViewStates::GAME);
    const auto children = shownChildren();
    // Searches for the loading screen instead of comparing the whole list, since other children
    // may still be on the stage during the fade.
    EXPECT_NE(std::find(children.begin(), children.end(), "LoadingView"), children.end());
}

TEST_F(MenuTest, TheSoundToggleShowsAndSetsMuteSounds) {
    storeEarlierRun([](platform::Record& record) { record.setBool("muteSounds", true); });
    bootToMenu();
    EXPECT_TRUE(menu()->soundToggle()->selected());
    // A selected toggle means muted. The first tap takes the stored true to false, the second
    // takes it back to true.
    tap(*menu()->soundToggle());
    EXPECT_FALSE(menu()->soundToggle()->selected());
    EXPECT_FALSE(model()->muteSounds());
    tap(*menu()->soundToggle());
    EXPECT_TRUE(model()->muteSounds());
}

TEST_F(MenuTest, TheBestTimeLabelFollowsTheModel) {
    storeEarlierRun();
    bootToMenu();
    EXPECT_EQ(menu()->bestScoreLabel()->textLocalized(), "00:00");
    // 65400 ms are 65 whole seconds, or 1 minute and 5 seconds; the remaining 400 ms are dropped,
    // not rounded up. The value changes after the boot, so the label has to react to the model by
    // itself.
    model()->bestTime().setValue(65400);
    EXPECT_EQ(menu()->bestScoreLabel()->textLocalized(), "01:05");
}

TEST_F(MenuTest, AStoredBestTimeShowsAtOnce) {
    // 125000 ms are 125 seconds, 2 × 60 + 5, and the label must show them without any later change
    // of the model.
    storeEarlierRun([](platform::Record& record) { record.setNumber("bestTime", 125000); });
    bootToMenu();
    EXPECT_EQ(menu()->bestScoreLabel()->textLocalized(), "02:05");
}

TEST_F(MenuTest, TheMakersLinksOpenOnlyWhenConfigured) {
    struct Case {
        const char* button;
        GameURL link;
    };
    const Case cases[] = {
        {"FacebookUpButton", GameURLs::FACEBOOK_URL},
        {"TwitterUpButton", GameURLs::TWITTER_URL},
        {"MoreUpButton", GameURLs::MORE_URL},
    };
    storeEarlierRun();
    bootToMenu();
    for (const auto& c : cases) {
        // Opened links and the log start empty for each button, so nothing left by the previous
        // one can satisfy the checks.
        links->opened.clear();
        platform::LogCapture log;
        tapButton(*menu(), c.button);
        // The expectation follows the configured address: an empty one must open nothing and log
        // the link's name, any other must be opened exactly once. Either way the menu stays on
        // screen.
        if (c.link.url.empty()) {
            EXPECT_TRUE(links->opened.empty()) << c.button;
            EXPECT_TRUE(log.contains("The link " + std::string(c.link.name) + " is not configured")) << log.text();
        } else {
            EXPECT_EQ(links->opened, std::vector<std::string>{std::string(c.link.url)}) << c.button;
        }
        EXPECT_EQ(shownScreen(), "MenuView");
    }
}

TEST_F(IosMenuTest, HasNoExitButtonButTheBackKeyStillOpensTheExitPopUp) {
    storeEarlierRun();
    bootToMenu();
    EXPECT_EQ(menu()->exitButton(), nullptr);
    EXPECT_EQ(buttonShowing(*menu(), "CancelUpButton"), nullptr);
    // The exit pop-up is reached without the button, so the back key must not depend on that
    // button existing.
    pressBack();
    EXPECT_EQ(openPopUp(), "ExitPopUpView");
}
