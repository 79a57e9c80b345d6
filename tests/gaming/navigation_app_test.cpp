// A small application of three screens, a pop-up and an intermediate loading screen, run headless
// in virtual time through every kind of transition and every lifecycle event.

#include "navigation_fixture.hpp"

#include "gaming/effects/Fade.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"
#include "gaming/transitions/LoadingTransition.hpp"
#include "gaming/transitions/ParallelFadeTransition.hpp"
#include "gaming/transitions/PopUpTransition.hpp"

#include <gmock/gmock.h>

using namespace gaming;
using namespace gaming::navigation_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class HibernateView : public Sprite {};
class LostContextView : public StageSprite {};

class NavigationApp : public NavigatorTest {
protected:
    NavigationApp() {
        navigator->addView(viewClass<MenuScreen>(), "menu", menuState);
        navigator->addView(viewClass<GameScreen>(), "game", gameState);
        navigator->addView(viewClass<ScoreScreen>(), "score", menuState);
        navigator->addPopUpView(viewClass<PausePopUp>(), "pause", gameState);
        loading = std::make_shared<ViewState>(viewClass<LoadingScreen>(), false, "loading");
        navigator->addTransition(std::make_shared<LoadingTransition>("switchToState", "menu", "game", loading));
        auto toScore = std::make_shared<ParallelFadeTransition>("switchToState", "game", "score");
        toScore->duration = 300;
        navigator->addTransition(toScore);
        auto leave = std::make_shared<ParallelTransition>("back", "score", "menu",
                                                          std::make_shared<Fade>(nullptr, AnimationBase::NONE, 0, 1));
        leave->duration = 200;
        navigator->addTransition(leave);
        navigator->addTransition(std::make_shared<PopUpTransition>("openPoPup", "*", "pause"));
        navigator->addTransition(std::make_shared<PopUpTransition>("deactivate", "game", "pause"));
    }

    // The first screen, shown by the default transition.
    void startOnMenu() {
        request(ViewStateEvent::SWITCH_TO_STATE, "menu");
        finishLoadsAndStep();
        takeJournal();
    }
    void playUntilGame() {
        startOnMenu();
        screen("menu")->request(ViewStateEvent::SWITCH_TO_STATE, "game");
        run(300);
        finishLoadsAndStep();
        run(300);
        takeJournal();
    }
    void openPause() {
        screen("game")->request(ViewStateEvent::OPEN_POPUP, "pause");
        run(400);
        takeJournal();
    }

    ViewStatePtr loading;
};

}  // namespace

TEST_F(NavigationApp, FirstSwitchIsImmediateAndLoadsTheScreensAssets) {
    request(ViewStateEvent::SWITCH_TO_STATE, "menu");
    EXPECT_THAT(shown(), ElementsAre("menu"));
    EXPECT_EQ(navigator->currentViewState, navigator->getViewState("menu"));
    EXPECT_THAT(takeJournal(), ElementsAre("menu addingToNavigator", "menu addedToNavigator", "load Menu", "load Common"));
    // Screens without records of their own fill the container.
    EXPECT_DOUBLE_EQ(screen("menu")->width(), STAGE_WIDTH);
    EXPECT_DOUBLE_EQ(screen("menu")->height(), STAGE_HEIGHT);
}

TEST_F(NavigationApp, LoadingTransitionSendsTheViewEventsInOrder) {
    startOnMenu();
    screen("menu")->request(ViewStateEvent::SWITCH_TO_STATE, "game");
    EXPECT_EQ(navigator->currentViewState, navigator->getViewState("game"));
    EXPECT_THAT(shown(), ElementsAre("menu", "loading"));
    run(300);
    EXPECT_THAT(shown(), ElementsAre("loading"));
    // The menu left the container before its textures were unloaded.
    EXPECT_THAT(takeJournal(), ElementsAre("menu removingFromNavigator", "loading addingToNavigator",
                                           "menu removedFromNavigator", "loading addedToNavigator", "unload Menu",
                                           "load Game", "load Common"));
    // The intermediate screen stays, opaque, for as long as the loading takes.
    run(2000);
    EXPECT_THAT(shown(), ElementsAre("loading"));
    EXPECT_DOUBLE_EQ(loading->view()->alpha(), 1);
    EXPECT_THAT(takeJournal(), IsEmpty());

    finishLoadsAndStep();
    EXPECT_THAT(shown(), ElementsAre("loading", "game"));
    run(300);
    EXPECT_THAT(shown(), ElementsAre("game"));
    EXPECT_THAT(takeJournal(), ElementsAre("loading removingFromNavigator", "game addingToNavigator",
                                           "loading removedFromNavigator", "game addedToNavigator"));
    EXPECT_DOUBLE_EQ(screen("game")->alpha(), 1);
    EXPECT_DOUBLE_EQ(loading->view()->alpha(), 1);
}

TEST_F(NavigationApp, CrossFadeRunsBothScreensAndLeavesThemOpaque) {
    playUntilGame();
    screen("game")->request(ViewStateEvent::SWITCH_TO_STATE, "score");
    EXPECT_THAT(shown(), ElementsAre("game", "score"));
    run(150);
    EXPECT_NEAR(screen("game")->alpha(), 0.5, 0.06);
    EXPECT_NEAR(screen("score")->alpha(), 0.5, 0.06);
    run(150);
    EXPECT_THAT(shown(), ElementsAre("score"));
    EXPECT_DOUBLE_EQ(screen("game")->alpha(), 1);
    EXPECT_DOUBLE_EQ(screen("score")->alpha(), 1);
    EXPECT_THAT(takeJournal(), ElementsAre("game removingFromNavigator", "unload Game", "load Menu", "load Common",
                                           "score addingToNavigator", "game removedFromNavigator",
                                           "score addedToNavigator"));
}

TEST_F(NavigationApp, BackFollowsTheTableFromTheCurrentScreen) {
    playUntilGame();
    screen("game")->request(ViewStateEvent::SWITCH_TO_STATE, "score");
    run(300);
    takeJournal();
    ASSERT_TRUE(rt.pressBackKey());
    EXPECT_THAT(shown(), ElementsAre("score", "menu"));
    run(100);
    EXPECT_NEAR(screen("score")->alpha(), 0.5, 0.06);
    run(100);
    EXPECT_THAT(shown(), ElementsAre("menu"));
    EXPECT_EQ(navigator->currentViewState, navigator->getViewState("menu"));
    // Both screens share the asset state: nothing is loaded again.
    EXPECT_THAT(takeJournal(), ElementsAre("score removingFromNavigator", "menu addingToNavigator",
                                           "score removedFromNavigator", "menu addedToNavigator"));
}

TEST_F(NavigationApp, BackKeyWithoutTransitionDoesNothingButIsHandled) {
    startOnMenu();
    EXPECT_TRUE(rt.pressBackKey());
    run(500);
    EXPECT_THAT(shown(), ElementsAre("menu"));
    EXPECT_EQ(navigator->currentViewState, navigator->getViewState("menu"));
    EXPECT_THAT(takeJournal(), IsEmpty());
}

TEST_F(NavigationApp, BackKeyAlreadyHandledElsewhereIsLeftAlone) {
    playUntilGame();
    openPause();
    auto earlier = rt.addEventListener(
        platform::RuntimeEvent::BACK_KEY, [](platform::Event& event) { event.preventDefault(); }, 1);
    EXPECT_TRUE(rt.pressBackKey());
    EXPECT_EQ(navigator->currentPopUpState(), navigator->getViewState("pause"));
    earlier.remove();
}

TEST_F(NavigationApp, PopUpOpensAboveTheCoverAndGrowsAfterTheDeferredStart) {
    playUntilGame();
    screen("game")->request(ViewStateEvent::OPEN_POPUP, "pause");
    EXPECT_THAT(shown(), ElementsAre("game", "cover", "pause"));
    EXPECT_EQ(navigator->currentViewState, navigator->getViewState("game"));
    EXPECT_EQ(navigator->currentPopUpState(), navigator->getViewState("pause"));
    auto pause = screen("pause");
    EXPECT_DOUBLE_EQ(pause->scaleX(), PopUpTransition::START_SCALE);
    EXPECT_DOUBLE_EQ(pause->alpha(), PopUpTransition::WAITING_ALPHA);
    EXPECT_THAT(takeJournal(), ElementsAre("pause addingToNavigator"));

    step(10);  // the deferred-call queue's tick
    EXPECT_DOUBLE_EQ(pause->alpha(), 1);
    EXPECT_DOUBLE_EQ(pause->pivotX(), STAGE_WIDTH / 2);
    EXPECT_DOUBLE_EQ(pause->pivotY(), STAGE_HEIGHT / 2);
    EXPECT_DOUBLE_EQ(pause->x(), STAGE_WIDTH / 2);
    EXPECT_LT(pause->scaleX(), 1);

    run(300);
    EXPECT_DOUBLE_EQ(pause->scaleX(), 1);
    EXPECT_DOUBLE_EQ(pause->scaleY(), 1);
    EXPECT_DOUBLE_EQ(pause->pivotX(), 0);
    EXPECT_DOUBLE_EQ(pause->x(), 0);
    EXPECT_DOUBLE_EQ(pause->y(), 0);
    EXPECT_NEAR(navigator->poPupCover->alpha(), PopUpCover::COVER_ALPHA, 1e-9);
    EXPECT_THAT(takeJournal(), ElementsAre("pause addedToNavigator"));
    EXPECT_THAT(shown(), ElementsAre("game", "cover", "pause"));
}

TEST_F(NavigationApp, BackClosesThePopUpFirstAndChangesNothingElse) {
    navigator->addTransition(std::make_shared<BasicTransition>("back", "*", "menu"));
    playUntilGame();
    openPause();
    EXPECT_TRUE(rt.pressBackKey());
    EXPECT_THAT(shown(), ElementsAre("game"));
    EXPECT_EQ(navigator->currentPopUpState(), nullptr);
    EXPECT_EQ(navigator->currentViewState, navigator->getViewState("game"));
    EXPECT_THAT(takeJournal(), IsEmpty());
    // Without the pop-up the same key follows the table.
    EXPECT_TRUE(rt.pressBackKey());
    EXPECT_THAT(shown(), ElementsAre("menu"));
}

TEST_F(NavigationApp, DeactivationOpensThePauseOnlyFromTheGame) {
    startOnMenu();
    rt.deactivate();
    EXPECT_THAT(shown(), ElementsAre("menu"));
    rt.activate();
    finishLoadsAndStep();

    playUntilGame();
    rt.deactivate();
    // Going to the background runs the deferred calls and the clock on, so the pop-up is in place.
    EXPECT_THAT(shown(), ElementsAre("game", "cover", "pause"));
    EXPECT_DOUBLE_EQ(screen("pause")->scaleX(), 1);
    EXPECT_DOUBLE_EQ(screen("pause")->alpha(), 1);
    EXPECT_EQ(navigator->currentViewState, navigator->getViewState("game"));
}

TEST_F(NavigationApp, ActivationShowsTheHibernateViewUntilTheAssetsHaveReloaded) {
    auto hibernate = std::make_shared<HibernateView>();
    navigator->hibernateView = hibernate;
    playUntilGame();
    openPause();
    rt.deactivate();
    takeJournal();
    rt.activate();
    ASSERT_EQ(container->getChildAt(container->numChildren() - 1), hibernate);
    EXPECT_DOUBLE_EQ(hibernate->width(), STAGE_WIDTH);
    EXPECT_DOUBLE_EQ(hibernate->height(), STAGE_HEIGHT);
    EXPECT_THAT(takeJournal(), ElementsAre("load Game", "load Common"));
    run(1000);
    EXPECT_EQ(hibernate->parent(), container.get());
    finishLoadsAndStep();
    EXPECT_EQ(hibernate->parent(), nullptr);
    EXPECT_THAT(shown(), ElementsAre("game", "cover", "pause"));
}

TEST_F(NavigationApp, LostContextShowsTheLostContextViewOnTheClassicLayerUntilReloaded) {
    auto lost = std::make_shared<LostContextView>();
    navigator->lostContextView = lost;
    playUntilGame();
    rt.deactivate();
    host.contextPresent = false;
    takeJournal();
    rt.activate();
    // Without a context nothing can be loaded: the assets are let go and the manager waits.
    EXPECT_FALSE(navigator->assetManager.enabled());
    EXPECT_THAT(takeJournal(), ElementsAre("unload Game", "unload Common"));
    EXPECT_EQ(lost->parent(), nullptr);

    host.contextPresent = true;
    host.createContext();
    EXPECT_TRUE(navigator->assetManager.enabled());
    EXPECT_EQ(lost->parent(), &display.classicLayer());
    EXPECT_DOUBLE_EQ(lost->width(), STAGE_WIDTH);
    EXPECT_DOUBLE_EQ(lost->height(), STAGE_HEIGHT);
    EXPECT_THAT(takeJournal(), ElementsAre("load Game", "load Common"));
    finishLoadsAndStep();
    EXPECT_EQ(lost->parent(), nullptr);
    // The deactivation paused the game; nothing else changed.
    EXPECT_THAT(shown(), ElementsAre("game", "cover", "pause"));
}

TEST_F(NavigationApp, LifecycleEventsReachTheContainer) {
    startOnMenu();
    Journal seen;
    std::vector<platform::ScopedListener> listeners;
    for (const char* type : {ViewStateEvent::DEACTIVATE, ViewStateEvent::ACTIVATE, ViewStateEvent::CONTEXT_LOST,
                             ViewStateEvent::CONTEXT_CREATE}) {
        listeners.emplace_back(container->addEventListener(type, [&](platform::Event& e) { seen.push_back(e.type()); }));
    }
    rt.deactivate();
    rt.activate();
    rt.deactivate();
    host.contextPresent = false;
    rt.activate();
    host.contextPresent = true;
    host.createContext();
    EXPECT_THAT(seen, ElementsAre("deactivate", "activate", "deactivate", "contextCreate", "contextLost"));
}

TEST_F(NavigationApp, ListensOnlyWhileTheContainerIsInTheDisplayTree) {
    startOnMenu();
    stage->removeChild(container.get());
    EXPECT_FALSE(rt.pressBackKey());
    request(ViewStateEvent::SWITCH_TO_STATE, "score");
    EXPECT_THAT(shown(), ElementsAre("menu"));

    stage->addChild(container);
    EXPECT_TRUE(rt.pressBackKey());
    request(ViewStateEvent::SWITCH_TO_STATE, "score");
    EXPECT_THAT(shown(), ElementsAre("score"));
}
