#include "navigation_fixture.hpp"

#include "gaming/layouts/LayoutFunctions.hpp"
#include "gaming/transitions/PopUpTransition.hpp"

#include <gmock/gmock.h>

using namespace gaming;
using namespace gaming::navigation_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct HelpPopUp : JournalScreen {
    HelpPopUp() : JournalScreen("help") {}
};

// Counts how many screens of its kind were made.
struct CountedScreen : JournalScreen {
    CountedScreen() : JournalScreen("counted") { ++made; }
    static inline int made = 0;
};

// A screen with a placement of its own.
struct PlacedScreen : JournalScreen {
    PlacedScreen() : JournalScreen("placed") { addLayout({$width(100), $height(50)}); }
};

class ViewNavigatorTest : public NavigatorTest {
protected:
    ViewNavigatorTest() {
        navigator->addView(viewClass<MenuScreen>(), "menu", menuState);
        navigator->addView(viewClass<GameScreen>(), "game", gameState);
        navigator->addPopUpView(viewClass<PausePopUp>(), "pause", gameState);
        navigator->addPopUpView(viewClass<HelpPopUp>(), "help", gameState);
        request(ViewStateEvent::SWITCH_TO_STATE, "game");
        takeJournal();
    }
};

}  // namespace

TEST_F(ViewNavigatorTest, SwitchWithoutRegisteredTransitionIsImmediate) {
    request(ViewStateEvent::SWITCH_TO_STATE, "menu");
    EXPECT_THAT(shown(), ElementsAre("menu"));
    EXPECT_EQ(navigator->currentViewState, navigator->getViewState("menu"));
}

TEST_F(ViewNavigatorTest, TriggersWithoutResolvableTargetAreIgnored) {
    request(ViewStateEvent::SWITCH_TO_STATE, "nowhere");
    request(ViewStateEvent::SWITCH_TO_STATE);
    request(ViewStateEvent::OPEN_POPUP);
    EXPECT_THAT(shown(), ElementsAre("game"));
    EXPECT_EQ(navigator->currentViewState, navigator->getViewState("game"));
    EXPECT_EQ(navigator->currentPopUpState(), nullptr);
    EXPECT_THAT(takeJournal(), IsEmpty());
}

TEST_F(ViewNavigatorTest, TriggerWithoutStateResolvesThroughTheTable) {
    navigator->addTransition(std::make_shared<BasicTransition>("quit", "*", "menu"));
    request("quit");
    EXPECT_THAT(shown(), ElementsAre("game"));  // "quit" is not a type the navigator answers
    request(ViewStateEvent::DEACTIVATE);
    EXPECT_THAT(shown(), ElementsAre("game"));
    navigator->addTransition(std::make_shared<BasicTransition>(ViewStateEvent::DEACTIVATE, "game", "menu"));
    request(ViewStateEvent::DEACTIVATE);
    EXPECT_THAT(shown(), ElementsAre("menu"));
}

TEST_F(ViewNavigatorTest, CoverIsAddedOnceAndTheLastPopUpIsRecorded) {
    request(ViewStateEvent::OPEN_POPUP, "pause");
    request(ViewStateEvent::OPEN_POPUP, "help");
    EXPECT_THAT(shown(), ElementsAre("game", "cover", "pause", "help"));
    EXPECT_EQ(navigator->currentPopUpState(), navigator->getViewState("help"));
    EXPECT_EQ(navigator->currentViewState, navigator->getViewState("game"));
    // Closing the recorded one leaves the first until a close names it.
    request(ViewStateEvent::CLOSE_POPUP, "help");
    EXPECT_THAT(shown(), ElementsAre("game", "pause"));
    request(ViewStateEvent::CLOSE_POPUP, "pause");
    EXPECT_THAT(shown(), ElementsAre("game"));
}

TEST_F(ViewNavigatorTest, CoverFadesInEachTimeItIsShown) {
    for (int round = 0; round < 2; ++round) {
        request(ViewStateEvent::OPEN_POPUP, "pause");
        EXPECT_DOUBLE_EQ(navigator->poPupCover->alpha(), 0);
        run(150);
        EXPECT_NEAR(navigator->poPupCover->alpha(), PopUpCover::COVER_ALPHA / 2, 0.05);
        run(200);
        EXPECT_DOUBLE_EQ(navigator->poPupCover->alpha(), PopUpCover::COVER_ALPHA);
        EXPECT_DOUBLE_EQ(navigator->poPupCover->width(), STAGE_WIDTH);
        request(ViewStateEvent::CLOSE_POPUP, "pause");
    }
}

TEST_F(ViewNavigatorTest, PopUpsOpenWithoutCoverWhenThereIsNone) {
    navigator->poPupCover = nullptr;
    request(ViewStateEvent::OPEN_POPUP, "pause");
    EXPECT_THAT(shown(), ElementsAre("game", "pause"));
    request(ViewStateEvent::CLOSE_POPUP, "pause");
    EXPECT_THAT(shown(), ElementsAre("game"));
}

TEST_F(ViewNavigatorTest, ClosingAPopUpThatIsNotOpenClearsTheRecordAndTheCover) {
    request(ViewStateEvent::OPEN_POPUP, "pause");
    request(ViewStateEvent::CLOSE_POPUP, "help");
    EXPECT_EQ(navigator->currentPopUpState(), nullptr);
    EXPECT_THAT(shown(), ElementsAre("game", "pause"));
    request(ViewStateEvent::CLOSE_POPUP, "help");
    EXPECT_THAT(shown(), ElementsAre("game", "pause"));
}

TEST_F(ViewNavigatorTest, ClosingAnUnregisteredStateIsIgnored) {
    request(ViewStateEvent::OPEN_POPUP, "pause");
    request(ViewStateEvent::CLOSE_POPUP, "nothing");
    EXPECT_EQ(navigator->currentPopUpState(), navigator->getViewState("pause"));
    EXPECT_THAT(shown(), ElementsAre("game", "cover", "pause"));
}

TEST_F(ViewNavigatorTest, ASwitchAndACloseInOneHandlerRunInThatOrder) {
    request(ViewStateEvent::OPEN_POPUP, "pause");
    auto pause = screen("pause");
    pause->request(ViewStateEvent::SWITCH_TO_STATE, "menu");
    pause->request(ViewStateEvent::CLOSE_POPUP, "pause");
    EXPECT_THAT(shown(), ElementsAre("menu"));
    EXPECT_EQ(navigator->currentViewState, navigator->getViewState("menu"));
    EXPECT_EQ(navigator->currentPopUpState(), nullptr);
}

TEST_F(ViewNavigatorTest, AStateRegisteredUnderAnExistingNameReplacesIt) {
    navigator->addView(viewClass<PlacedScreen>(), "menu", menuState);
    request(ViewStateEvent::SWITCH_TO_STATE, "menu");
    EXPECT_THAT(shown(), ElementsAre("placed"));
    EXPECT_THAT(navigator->assetManager.getStates(), ElementsAre(menuState, gameState));
}

TEST_F(ViewNavigatorTest, ScreensWithTheirOwnRecordsKeepThem) {
    navigator->addView(viewClass<PlacedScreen>(), "placed");
    request(ViewStateEvent::SWITCH_TO_STATE, "placed");
    EXPECT_DOUBLE_EQ(screen("placed")->width(), 100);
    EXPECT_DOUBLE_EQ(screen("placed")->height(), 50);
}

TEST_F(ViewNavigatorTest, ANewContainerTakesOverTheListening) {
    auto other = std::make_shared<Sprite>();
    stage->addChild(other);
    navigator->setContainer(other);
    request(ViewStateEvent::SWITCH_TO_STATE, "menu");
    EXPECT_EQ(navigator->currentViewState, navigator->getViewState("game"));
    ViewStateEvent event(ViewStateEvent::SWITCH_TO_STATE, "menu");
    other->dispatchEvent(event);
    EXPECT_EQ(navigator->currentViewState, navigator->getViewState("menu"));
    EXPECT_EQ(screen("menu")->parent(), other.get());
}

struct CreationCase {
    const char* policy;
    int madeAtRegistration;
    bool sameScreenTwice;
};

class CreationPolicies : public test_support::FrameworkTest, public ::testing::WithParamInterface<CreationCase> {};

TEST_P(CreationPolicies, DecideWhenScreensAreMadeAndKept) {
    const auto& c = GetParam();
    CountedScreen::made = 0;
    ViewState state(viewClass<CountedScreen>(), false, "counted", nullptr, c.policy);
    EXPECT_EQ(CountedScreen::made, c.madeAtRegistration);
    auto first = state.getView();
    auto second = state.getView();
    EXPECT_EQ(first == second, c.sameScreenTwice);
    EXPECT_EQ(state.view(), second);
    // Without records of its own a screen fills its container.
    ASSERT_EQ(first->getLayouts().size(), 2u);
    EXPECT_EQ(first->getLayout(&$width)->getUnits(), "pct");
    EXPECT_DOUBLE_EQ(first->getLayout(&$height)->value(), 100);
}

INSTANTIATE_TEST_SUITE_P(Policies, CreationPolicies,
                         ::testing::Values(CreationCase{CreationPolicy::ONDEMAND, 0, true},
                                           CreationCase{CreationPolicy::INIT, 1, true},
                                           CreationCase{CreationPolicy::NOCACHE, 0, false}),
                         [](const auto& info) { return std::string(info.param.policy); });

TEST(ViewStateWithoutClass, MakesNoScreen) {
    ViewState state;
    EXPECT_EQ(state.getView(), nullptr);
    EXPECT_EQ(state.creaionPolicy(), CreationPolicy::ONDEMAND);
    EXPECT_FALSE(state.popUp());
}
