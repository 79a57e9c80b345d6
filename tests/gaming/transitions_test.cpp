/*
 * Plays each kind of screen transition against a real navigator and checks which screens are
 * shown, in what order they are told of it, and when the callback fires. The fixture's startOn
 * brings in a first screen and clears the journal, play starts the transition under test, and run
 * or step moves time on. Asset loads are logged in the same journal, so their place among the
 * screen changes is checked as well. Basic transitions finish within play, while animated ones
 * need time and are checked partway and after the end.
 */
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

namespace {

// A pop-up that places itself: 200 × 100 at (40, 60).
struct SmallPopUp : JournalScreen {
    // The place comes from layouts, so the tests can check that a transition which moves the pivot
    // brings x and y back to 40 and 60.
    SmallPopUp() : JournalScreen("small") { addLayout({$x(40), $y(60), $width(200), $height(100)}); }
};

class TransitionsTest : public NavigatorTest {
protected:
    TransitionsTest() {
        navigator->addView(viewClass<MenuScreen>(), "menu", menuState);
        navigator->addView(viewClass<GameScreen>(), "game", gameState);
        // The score screen shares its asset state with the menu, so going between the two loads
        // nothing; the game has a state of its own.
        navigator->addView(viewClass<ScoreScreen>(), "score", menuState);
        navigator->addPopUpView(viewClass<SmallPopUp>(), "small", menuState);
    }
    ViewStatePtr state(const std::string& name) { return navigator->getViewState(name); }
    // Plays the transition as the navigator does, and counts callback calls.
    void play(ITransition& transition, const std::string& from, const std::string& to) {
        // The transition works on the navigator's screens, so it needs the navigator before play.
        // An empty from name stands for no previous screen.
        transition.setNavigator(navigator.get());
        transition.play(from.empty() ? nullptr : state(from), state(to), [this](const CompleteArgs& args) {
            // any_cast needs the exact type, which is why the argument below is a std::string and
            // not a literal. A call without arguments is logged as an empty text.
            callbacks.push_back(args.empty() ? "" : std::any_cast<std::string>(args.front()));
        }, {std::string("done")});
    }
    // Shows the screen as if a switch had brought it in, leaving no entries behind.
    void startOn(const std::string& name) {
        // May be a local object, because a basic transition is finished when play returns. Pending
        // loads are completed and the journal emptied afterwards, so a test sees only its own
        // entries.
        BasicTransition start("default", "*", "*");
        start.setNavigator(navigator.get());
        start.play(nullptr, state(name));
        finishLoadsAndStep();
        takeJournal();
    }

    std::vector<std::string> callbacks;
};

}  // namespace

TEST_F(TransitionsTest, BasicWithoutFromStateOnlyShowsAndSwitchesAssets) {
    BasicTransition basic("go", "*", "*");
    play(basic, "", "menu");
    EXPECT_THAT(shown(), ElementsAre("menu"));
    // The screen is added before the loads are requested.
    EXPECT_THAT(takeJournal(), ElementsAre("menu addingToNavigator", "menu addedToNavigator", "load Menu", "load Common"));
    EXPECT_EQ(navigator->assetManager.currentState(), menuState);
    EXPECT_FALSE(basic.isPlaying());
    EXPECT_THAT(callbacks, ElementsAre("done"));
}

TEST_F(TransitionsTest, BasicSwapsTheScreensWithoutWaitingForAssets) {
    startOn("menu");
    BasicTransition basic("go", "*", "*");
    play(basic, "menu", "game");
    EXPECT_THAT(shown(), ElementsAre("game"));
    // The old screen is completely out before the new one comes in, and the asset changes follow
    // at the end. No load has been completed at this point, yet the game is already shown.
    EXPECT_THAT(takeJournal(), ElementsAre("menu removingFromNavigator", "menu removedFromNavigator",
                                           "game addingToNavigator", "game addedToNavigator", "unload Menu",
                                           "load Game", "load Common"));
}

TEST_F(TransitionsTest, ParallelWithoutAnimationsCompletesWithinPlay) {
    startOn("menu");
    ParallelTransition parallel("go");
    play(parallel, "menu", "score");
    EXPECT_FALSE(parallel.isPlaying());
    EXPECT_THAT(shown(), ElementsAre("score"));
    // The two screens overlap: score is announced before the menu is reported as removed. No asset
    // entries appear, since both use the same asset state.
    EXPECT_THAT(takeJournal(), ElementsAre("menu removingFromNavigator", "score addingToNavigator",
                                           "menu removedFromNavigator", "score addedToNavigator"));
    EXPECT_THAT(callbacks, ElementsAre("done"));
}

TEST_F(TransitionsTest, ParallelWithoutDurationRunsForTheEffectsDefault) {
    startOn("menu");
    // Only the second effect is given and no duration is set. The checks at 990 and 1010 ms
    // enclose a default of one second.
    ParallelTransition parallel("go", "*", "*", nullptr, std::make_shared<Fade>(nullptr, AnimationBase::NONE, 1, 0));
    play(parallel, "menu", "score");
    run(990);
    EXPECT_TRUE(parallel.isPlaying());
    EXPECT_THAT(shown(), ElementsAre("menu", "score"));
    run(20);
    EXPECT_FALSE(parallel.isPlaying());
    EXPECT_THAT(shown(), ElementsAre("score"));
    EXPECT_THAT(callbacks, ElementsAre("done"));
}

TEST_F(TransitionsTest, EndFinishesARunningParallelAtOnce) {
    startOn("menu");
    ParallelFadeTransition fade("go");
    fade.duration = 300;
    play(fade, "menu", "score");
    run(100);
    // Stops at 100 of 300 ms, in the middle of the fade, so both alphas have to be put back to 1
    // and not left where they were.
    fade.end();
    EXPECT_FALSE(fade.isPlaying());
    EXPECT_THAT(shown(), ElementsAre("score"));
    EXPECT_DOUBLE_EQ(screen("menu")->alpha(), 1);
    EXPECT_DOUBLE_EQ(screen("score")->alpha(), 1);
    EXPECT_THAT(callbacks, ElementsAre("done"));
    // The group that was ended reports nothing more.
    run(500);
    EXPECT_THAT(callbacks, ElementsAre("done"));
    // Ending a finished transition must not call back a second time.
    fade.end();
    EXPECT_THAT(callbacks, ElementsAre("done"));
}

TEST_F(TransitionsTest, ReplayedParallelCompletesOncePerPlay) {
    startOn("menu");
    ParallelFadeTransition fade("go");
    fade.duration = 300;
    play(fade, "menu", "score");
    run(400);
    // Reuses the object in the opposite direction, so state left over from the first play would
    // show as a missing or an extra callback.
    play(fade, "score", "menu");
    run(400);
    EXPECT_THAT(shown(), ElementsAre("menu"));
    EXPECT_THAT(callbacks, ElementsAre("done", "done"));
    EXPECT_DOUBLE_EQ(screen("menu")->alpha(), 1);
}

TEST_F(TransitionsTest, PopUpWaitsNearlyTransparentThenGrowsWithItsOwnAlpha) {
    startOn("menu");
    auto popUp = state("small")->getView();
    // A value other than 1, so the test can tell whether the pop-up's own alpha is restored or
    // simply set to full.
    popUp->setAlpha(0.5);
    PopUpTransition transition("open", "*", "small");
    play(transition, "", "small");
    EXPECT_DOUBLE_EQ(popUp->alpha(), PopUpTransition::WAITING_ALPHA);
    EXPECT_DOUBLE_EQ(popUp->scaleX(), PopUpTransition::START_SCALE);
    // The growth starts in a later frame than play. Until then the pop-up stays at the waiting
    // alpha.
    step(10);
    EXPECT_DOUBLE_EQ(popUp->alpha(), 0.5);
    // About its centre, in place.
    EXPECT_DOUBLE_EQ(popUp->pivotX(), 100);
    EXPECT_DOUBLE_EQ(popUp->pivotY(), 50);
    // With the pivot at the centre of a 200 × 100 box, x has to become 40 + 100 and y 60 + 50 for
    // the pop-up to stay in place.
    EXPECT_DOUBLE_EQ(popUp->x(), 140);
    EXPECT_DOUBLE_EQ(popUp->y(), 110);
    run(150);
    EXPECT_GT(popUp->scaleX(), PopUpTransition::START_SCALE);
    EXPECT_LT(popUp->scaleX(), 1);
    run(200);
    EXPECT_FALSE(transition.isPlaying());
    EXPECT_DOUBLE_EQ(popUp->scaleX(), 1);
    // Pivot and position are put back together; resetting only one of them would shift the pop-up
    // by half its size.
    EXPECT_DOUBLE_EQ(popUp->pivotX(), 0);
    EXPECT_DOUBLE_EQ(popUp->pivotY(), 0);
    EXPECT_DOUBLE_EQ(popUp->x(), 40);
    EXPECT_DOUBLE_EQ(popUp->y(), 60);
    EXPECT_DOUBLE_EQ(popUp->alpha(), 0.5);
    EXPECT_THAT(callbacks, ElementsAre("done"));
}

TEST_F(TransitionsTest, PopUpEndedBeforeItsDeferredStartIsRestored) {
    startOn("menu");
    PopUpTransition transition("open", "*", "small");
    play(transition, "", "small");
    // Ended while still waiting, so alpha and scale have to be restored although no animation has
    // started.
    transition.end();
    auto popUp = screen("small");
    EXPECT_DOUBLE_EQ(popUp->alpha(), 1);
    EXPECT_DOUBLE_EQ(popUp->scaleX(), 1);
    EXPECT_DOUBLE_EQ(popUp->x(), 40);
    EXPECT_THAT(callbacks, ElementsAre("done"));
    // The deferred start of that play no longer runs.
    step(10);
    run(400);
    EXPECT_DOUBLE_EQ(popUp->scaleX(), 1);
    EXPECT_DOUBLE_EQ(popUp->pivotX(), 0);
    EXPECT_THAT(callbacks, ElementsAre("done"));
}

TEST_F(TransitionsTest, LoadingBetweenScreensOfOneAssetStateStillShowsTheIntermediateScreen) {
    startOn("menu");
    auto loading = std::make_shared<ViewState>(viewClass<LoadingScreen>(), false, "loading");
    LoadingTransition transition("go", "*", "*", loading);
    play(transition, "menu", "score");
    EXPECT_TRUE(transition.isPlaying());
    // The intermediate state was created without an asset state and takes on the one of the
    // screens around it.
    EXPECT_EQ(loading->assetState(), menuState);
    // One cross-fade takes 300 ms: the menu is out and the loading screen is in.
    run(300);
    EXPECT_EQ(loading->view()->parent(), container.get());
    EXPECT_EQ(screen("menu")->parent(), nullptr);
    // Brings the total to 610 ms, just past the second cross-fade.
    run(310);
    EXPECT_THAT(shown(), ElementsAre("score"));
    EXPECT_FALSE(transition.isPlaying());
    EXPECT_THAT(callbacks, ElementsAre("done"));
    EXPECT_THAT(takeJournal(), ElementsAre("menu removingFromNavigator", "loading addingToNavigator",
                                           "menu removedFromNavigator", "loading addedToNavigator",
                                           "loading removingFromNavigator", "score addingToNavigator",
                                           "loading removedFromNavigator", "score addedToNavigator"));
}

TEST_F(TransitionsTest, LoadingTheSameScreenTakesItOutAndBackIn) {
    startOn("menu");
    auto loading = std::make_shared<ViewState>(viewClass<LoadingScreen>(), false, "loading");
    LoadingTransition transition("go", "*", "*", loading);
    // The screen that leaves is also the target. It must be fully removed during the first fade
    // before the second can add it again.
    play(transition, "menu", "menu");
    run(610);
    EXPECT_THAT(shown(), ElementsAre("menu"));
    EXPECT_THAT(takeJournal(), ElementsAre("menu removingFromNavigator", "loading addingToNavigator",
                                           "menu removedFromNavigator", "loading addedToNavigator",
                                           "loading removingFromNavigator", "menu addingToNavigator",
                                           "loading removedFromNavigator", "menu addedToNavigator"));
}

TEST_F(TransitionsTest, LoadingToAStateWithoutAssetsFadesTheTargetIn) {
    // Registers the score screen's class under another name, so shown() reports "score" below
    // although the state is called "plain".
    navigator->addView(viewClass<ScoreScreen>(), "plain");  // no asset state
    for (const char* from : {"menu", "plain"}) {  // the second restarts the screen
        SCOPED_TRACE(from);
        startOn(from);
        auto loading = std::make_shared<ViewState>(viewClass<LoadingScreen>(), false, "loading");
        LoadingTransition transition("go", "*", "*", loading);
        play(transition, from, "plain");
        run(310);  // the first cross-fade is over: the target now fades in
        const auto target = screen("plain");
        ASSERT_EQ(target->parent(), container.get());
        // About 10 of 300 ms into the second fade, so the target is still almost invisible.
        EXPECT_LT(target->alpha(), 0.2);
        run(150);
        // At 460 ms the second fade is 160 of 300 ms along, a little over half. The tolerance
        // leaves room for frame steps.
        EXPECT_NEAR(target->alpha(), 0.5, 0.15);
        EXPECT_GT(loading->view()->alpha(), 0.3);
        run(200);
        EXPECT_THAT(shown(), ElementsAre("score"));
        EXPECT_EQ(target->alpha(), 1);
        EXPECT_FALSE(transition.isPlaying());
    }
}

TEST_F(TransitionsTest, EndDoesNothingToLoadingAndBasicTransitions) {
    startOn("menu");
    auto loading = std::make_shared<ViewState>(viewClass<LoadingScreen>(), false, "loading");
    LoadingTransition transition("go", "*", "*", loading);
    play(transition, "menu", "game");
    // Unlike a parallel transition this one cannot be cut short: it keeps playing, and both
    // screens stay on the stage.
    transition.end();
    EXPECT_TRUE(transition.isPlaying());
    EXPECT_THAT(shown(), ElementsAre("menu", "loading"));
}

TEST_F(TransitionsTest, ATransitionOutlivingItsNavigatorLeavesTheScreensAlone) {
    startOn("menu");
    auto loading = std::make_shared<ViewState>(viewClass<LoadingScreen>(), false, "loading");
    LoadingTransition transition("go", "*", "*", loading);
    play(transition, "menu", "game");
    run(300);
    // The container holds a pointer to the navigator as well, so both have to be released before
    // it is destroyed.
    container->navigator.reset();
    navigator.reset();
    finishLoadsAndStep();
    // Long enough for a second fade. The transition may no longer bring in the game, so the
    // loading screen is still the one shown.
    run(400);
    EXPECT_THAT(shown(), ElementsAre("loading"));
}
