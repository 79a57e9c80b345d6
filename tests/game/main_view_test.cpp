/*
 * Checks the main view around its screens: when the music sounds, what covers the screens while
 * assets reload, and how the loading dots move. Tests boot to the menu, then drive the runtime
 * frame by frame, through deactivation and activation or a lost context, and compare the class
 * names of what is shown. The sound output is held for each test, so music counts as playing until
 * it is stopped. Timed checks look two frames before a delay ends and again once it has passed.
 */
#include "game/screens/BlackView.hpp"
#include "game/screens/LoadingView.hpp"
#include "game/screens/LostContextView.hpp"

#include "pindra/audio/SFXDefault.hpp"

#include "platform/sound/SoundDevice.hpp"

#include "game/support/GameBootTest.hpp"

using namespace game;
using game_test::GameBootTest;

namespace {

class MainViewTest : public GameBootTest {
protected:
    void SetUp() override {
        // What plays stays playing until stopped, whatever the device.
        platform::SoundDevice::instance().holdOutput(true);
        storeEarlierRun();
    }
    void TearDown() override {
        // The sound device is shared by the whole process, so the music is stopped and the hold
        // released before another test begins. A test that failed early may have no main view.
        if (mainView() && mainView()->audioEffect) mainView()->audioEffect->stop();
        platform::SoundDevice::instance().holdOutput(false);
    }
    bool musicPlaying() const {
        // The cast gives null both for no effect yet and for an effect of another kind; either
        // counts as not playing.
        const auto music = std::dynamic_pointer_cast<pindra::SFXDefault>(mainView()->audioEffect);
        return music && music->channel().playing();
    }
    void switchTo(const char* state) {
        request(gaming::ViewStateEvent::SWITCH_TO_STATE, state);
        // The request is given one frame to take effect before the caller looks at the screen.
        runMs(FRAME_MS);
    }
    std::vector<std::string> classicLayer() {
        std::vector<std::string> names;
        for (const auto& child : display.classicLayer().children()) names.push_back(platform::className(*child));
        return names;
    }
};

}  // namespace

TEST_F(MainViewTest, TheMusicStartsAfterTheFirstSwitchAndPlaysOnThroughOtherScreens) {
    bootToMenu();
    // The view's playing() is already true during the delay, while no channel sounds yet; the two
    // are therefore checked apart.
    EXPECT_TRUE(mainView()->playing());
    EXPECT_FALSE(musicPlaying());
    runMs(MainView::MUSIC_START_DELAY_MS - 2 * FRAME_MS);
    EXPECT_FALSE(musicPlaying());
    runMs(2 * FRAME_MS);
    EXPECT_TRUE(musicPlaying());
    const auto channel = std::dynamic_pointer_cast<pindra::SFXDefault>(mainView()->audioEffect)->channel().index();
    switchTo(ViewStates::CREDITS);
    switchTo(ViewStates::MENU);
    // Waits the whole start delay again, so a second start set off by the switches would have
    // happened by now. The unchanged channel shows the first sound going on.
    runMs(MainView::MUSIC_START_DELAY_MS);
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(std::dynamic_pointer_cast<pindra::SFXDefault>(mainView()->audioEffect)->channel().index(), channel);
}

TEST_F(MainViewTest, TheMusicStopsInTheBackgroundAndResumesHalfASecondAfterActivation) {
    bootToMenu();
    runMs(MainView::MUSIC_START_DELAY_MS + FRAME_MS);
    // Without sound at this point, the silence after deactivation would prove nothing.
    ASSERT_TRUE(musicPlaying());
    rt.deactivate();
    EXPECT_FALSE(musicPlaying());
    rt.runFrame();
    rt.activate();
    runMs(MainView::MUSIC_RESUME_DELAY_MS - 2 * FRAME_MS);
    EXPECT_FALSE(musicPlaying());
    runMs(2 * FRAME_MS);
    EXPECT_TRUE(musicPlaying());
    EXPECT_TRUE(mainView()->playing());
}

TEST_F(MainViewTest, DeactivationChangesNoScreenOutsideTheGame) {
    bootToMenu();
    loadGameTextures();
    for (const char* state : {ViewStates::MENU, ViewStates::CREDITS, ViewStates::MISSIONS, ViewStates::SCORE}) {
        switchTo(state);
        const std::string before = shownScreen();
        rt.deactivate();
        rt.runFrame();
        rt.activate();
        // The hibernate screen covers everything while the assets reload.
        rt.runFor(FRAME_MS);
        runUntil([this] { return shownChildren().back() != "LoadingView"; }, 5000);
        EXPECT_EQ(shownScreen(), before) << state;
        EXPECT_EQ(openPopUp(), "") << state;
        // The whole list is compared, not just the screen's name, so a cover left behind would
        // fail too.
        EXPECT_EQ(shownChildren(), std::vector<std::string>{before}) << state;
    }
}

TEST_F(MainViewTest, ActivationCoversTheScreensWithTheHibernateViewUntilTheAssetsReload) {
    bootToMenu();
    rt.deactivate();
    rt.runFrame();
    rt.activate();
    // No frame runs between activation and this check: the cover must already be up when
    // activate() returns, or the screen could be drawn with its assets gone.
    EXPECT_EQ(shownChildren(), (std::vector<std::string>{"MenuView", "LoadingView"}));
    EXPECT_EQ(mainView()->children().back(), mainView()->navigator->hibernateView);
    runMs(1000);
    EXPECT_EQ(shownChildren(), std::vector<std::string>{"MenuView"});
}

TEST_F(MainViewTest, ALostGpuContextIsHiddenOnTheClassicLayerUntilTheAssetsAreRebuilt) {
    bootToMenu();
    ASSERT_EQ(classicLayer(), std::vector<std::string>{"Waxmoor"});
    display.loseContext();
    runMs(FRAME_MS);
    runMs(FRAME_MS);
    EXPECT_EQ(classicLayer(), (std::vector<std::string>{"Waxmoor", "LostContextView"}));
    const auto& cover = static_cast<const LostContextView&>(*display.classicLayer().getChildAt(1));
    EXPECT_EQ(cover.fill().width(), STAGE_WIDTH);
    EXPECT_EQ(cover.fill().height(), STAGE_HEIGHT);
    // The cover goes only once the assets are back, so the wait is on the layer's count and not on
    // a fixed time.
    runUntil([this] { return classicLayer().size() == 1; }, 20000);
    EXPECT_EQ(classicLayer(), std::vector<std::string>{"Waxmoor"});
    EXPECT_EQ(shownScreen(), "MenuView");
}

TEST_F(MainViewTest, TheLoadingDotsCycleAndEachLoadingScreenKeepsItsOwn) {
    bootToMenu();
    auto first = std::make_shared<LoadingView>();
    auto second = std::make_shared<LoadingView>();
    mainView()->addElement(first);
    EXPECT_EQ(first->loadingMessage()->text(), "${loading}.");
    std::vector<std::string> shown;
    for (int tick = 0; tick < 4; ++tick) {
        runMs(LoadingView::TICK_MS);
        shown.push_back(first->dots());
    }
    // The cycle has four steps and starts at one dot, so four ticks lead back to ".".
    EXPECT_EQ(shown, (std::vector<std::string>{"..", "...", "", "."}));
    EXPECT_EQ(first->loadingMessage()->textLocalized(), "Loading.");

    // Off the screen the dots stand still; shown again they go on where they stopped.
    mainView()->removeElement(first);
    // Three ticks from "." would have reached "" had the dots kept moving, so "." shows that they
    // stood still.
    runMs(3 * LoadingView::TICK_MS);
    EXPECT_EQ(first->dots(), ".");
    mainView()->addElement(first);
    runMs(LoadingView::TICK_MS);
    EXPECT_EQ(first->dots(), "..");
    // The second view was never on the screen: its dots have not moved with the first's, and its
    // message has not been made.
    EXPECT_EQ(second->dots(), ".");
    EXPECT_EQ(second->loadingMessage(), nullptr);
}

TEST(LostContextViewTest, ResizedTwiceItPaintsOneBlackRectangleOfTheLastSize) {
    LostContextView view;
    view.setActualSize(100, 50);
    view.setActualSize(200, 80);
    // The rectangle is painted by the view itself and is no child, so resizing again replaces the
    // size and piles nothing up.
    EXPECT_EQ(view.numChildren(), 0u);
    EXPECT_EQ(view.fill().width(), 200);
    EXPECT_EQ(view.fill().height(), 80);
    EXPECT_EQ(view.fill().color(), 0u);
}
