// The rows of the screen graph that lead through a running game, through the real program:
// what the pause button, the back key and the application's deactivation open, and where
// continue, restart and menu lead from there (through the black screen), checked by what the
// tree dumps show and what the trace tells.

#include "e2e/support/HeadlessGame.hpp"
#include "e2e/support/Journey.hpp"
#include "e2e/support/TraceLines.hpp"
#include "e2e/support/TreeQueries.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace e2e;

namespace {

const Shown GAME{"GameView"};
const Shown PAUSED{"GameView", "PopUpCover", "PausePopUpView"};
// From the tap on play to a game in progress: the fades and the loading are over.
constexpr double GAME_SHOWN_MS = 3000;
// Halfway through a loading transition's first fade.
constexpr double MID_FADE_MS = 150;

bool shows(const Shown& shown, const std::string& type) {
    return std::find(shown.begin(), shown.end(), type) != shown.end();
}

// The time the game's clock label shows, "" without one.
std::string shownTime(const Node& dump) {
    const Node* game = findType(dump["gpu"], "GameView");
    const Node* label = game ? findFirst(*game, [](const Node& n) {
        return n.value("text", "").rfind("Time ", 0) == 0;
    })
                             : nullptr;
    return label ? label->value("text", "") : "";
}

struct GameScreenGraph : ::testing::Test {
    GameScreenGraph() { game.storeRecord(RETURNING_PLAYER); }

    std::string traced() const { return "--trace '" + game.file("trace.jsonl").string() + "'"; }
    std::vector<nlohmann::json> events(std::string_view event) const {
        return traceEvents(game.file("trace.jsonl"), event);
    }

    // A journey that has just started a game from the menu.
    Journey inGame() {
        Journey journey(game, Journey::MENU_SHOWN_MS, traced());
        EXPECT_EQ(shownOnMainView(journey.look()), Shown{"MenuView"}) << game.log();
        EXPECT_TRUE(journey.tap("PlayUpButton", "", GAME_SHOWN_MS));
        EXPECT_EQ(shownOnMainView(journey.look()), GAME) << game.log();
        return journey;
    }

    HeadlessGame game;
};

TEST_F(GameScreenGraph, ThePauseButtonTheBackKeyAndDeactivationOpenThePausePopUp) {
    const Journey atGame = inGame();
    {
        Journey journey = atGame;
        ASSERT_TRUE(journey.tap("PauseUpButton", "GameView"));
        EXPECT_EQ(shownOnMainView(journey.look()), PAUSED) << "the pause button";
    }
    {
        Journey journey = atGame;
        journey.act("key back");
        EXPECT_EQ(shownOnMainView(journey.look()), PAUSED) << "the back key";
    }
    {
        Journey journey = atGame;
        journey.act("deactivate", 2000);
        journey.act("activate", 1000);
        EXPECT_EQ(shownOnMainView(journey.look()), PAUSED) << "going to the background and back";
        // Again while the pop-up is open: it stays, alone.
        journey.act("deactivate", 2000);
        journey.act("activate", 1000);
        EXPECT_EQ(shownOnMainView(journey.look()), PAUSED) << "twice";
        const auto opened = events("popUpOpened");
        ASSERT_FALSE(opened.empty());
        for (const auto& line : opened) {
            EXPECT_EQ(line["to"], "pause");
            EXPECT_EQ(line["by"], "deactivate");
        }
        EXPECT_TRUE(events("popUpClosed").empty());
    }
}

TEST_F(GameScreenGraph, ThePausedGameStandsStillAndContinueResumesIt) {
    Journey journey = inGame();
    ASSERT_TRUE(journey.tap("PauseUpButton", "GameView"));
    const std::string paused = shownTime(journey.look());
    journey.wait(3000);
    EXPECT_EQ(shownTime(journey.look()), paused);
    ASSERT_TRUE(journey.tap("ContinueUpButton", "PausePopUpView"));
    journey.wait(3000);
    const Node& resumed = journey.look();
    EXPECT_EQ(shownOnMainView(resumed), GAME);
    EXPECT_GT(shownTime(resumed), paused) << "the clock runs again";
}

TEST_F(GameScreenGraph, TheBackKeyOnThePausePopUpResumesTheGame) {
    Journey journey = inGame();
    journey.act("key back");
    ASSERT_EQ(shownOnMainView(journey.look()), PAUSED);
    journey.act("key back");
    EXPECT_EQ(shownOnMainView(journey.look()), GAME);
}

TEST_F(GameScreenGraph, RestartFromThePausePopUpStartsAFreshGame) {
    Journey journey = inGame();
    journey.wait(5000);
    ASSERT_TRUE(journey.tap("PauseUpButton", "GameView"));
    ASSERT_NE(shownTime(journey.look()), "Time 00:00");
    ASSERT_TRUE(journey.tap("RestartUpButton", "PausePopUpView", MID_FADE_MS));
    const Shown fading = shownOnMainView(journey.look());
    EXPECT_FALSE(shows(fading, "PausePopUpView")) << "the pop-up goes at once";
    EXPECT_FALSE(shows(fading, "PopUpCover")) << "and its cover";
    EXPECT_TRUE(shows(fading, "BlackView")) << "the game fades to black";
    const auto switched = events("viewStateSwitched");
    ASSERT_FALSE(switched.empty());
    EXPECT_EQ(switched.back()["from"], "game");
    EXPECT_EQ(switched.back()["to"], "game");
    journey.wait(1000);
    const Node& fresh = journey.look();
    EXPECT_EQ(shownOnMainView(fresh), GAME);
    EXPECT_LE(shownTime(fresh), "Time 00:01");
}

TEST_F(GameScreenGraph, MenuFromThePausePopUpLeavesTheGame) {
    Journey journey = inGame();
    ASSERT_TRUE(journey.tap("PauseUpButton", "GameView"));
    ASSERT_EQ(shownOnMainView(journey.look()), PAUSED);
    ASSERT_TRUE(journey.tap("MenuUpButton", "PausePopUpView", MID_FADE_MS));
    const Shown fading = shownOnMainView(journey.look());
    EXPECT_FALSE(shows(fading, "PausePopUpView")) << "the pop-up goes at once";
    EXPECT_TRUE(shows(fading, "BlackView")) << "the game fades to black";
    journey.wait(2000);
    EXPECT_EQ(shownOnMainView(journey.look()), Shown{"MenuView"});
    const auto closed = events("popUpClosed");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0]["name"], "pause");
    const auto switched = events("viewStateSwitched");
    ASSERT_FALSE(switched.empty());
    EXPECT_EQ(switched.back()["from"], "game");
    EXPECT_EQ(switched.back()["to"], "menu");
}

}  // namespace
