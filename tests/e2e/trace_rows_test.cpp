// Rows of the screen graph and rules of the whole program that the trace shows best: the music
// (1500 ms after the first switch, stopped on deactivation, again 500 ms after activation), the
// background and a lost GPU context during a game, the score screen's time and ways out, and the
// exit button that iOS does without.

#include "e2e/support/HeadlessGame.hpp"
#include "e2e/support/Journey.hpp"
#include "e2e/support/TraceLines.hpp"
#include "e2e/support/TreeQueries.hpp"

#include <gtest/gtest.h>

#include <cstdio>

using namespace e2e;

namespace {

const std::string MUSIC = "MenuMusicResource";
// The play button of the menu on the test's stage, and when the game has come up after it.
constexpr double PLAY_MS = 4000;
constexpr double IN_GAME_MS = 7000;
// Halfway through a loading transition's first fade.
constexpr double MID_FADE_MS = 150;

bool shows(const Shown& shown, const std::string& type) {
    return std::find(shown.begin(), shown.end(), type) != shown.end();
}

struct TraceRows : ::testing::Test {
    TraceRows() { game.storeRecord(RETURNING_PLAYER); }

    std::string traced() const { return "--trace '" + game.file("trace.jsonl").string() + "'"; }
    std::vector<nlohmann::json> events(std::string_view event) const {
        return traceEvents(game.file("trace.jsonl"), event);
    }
    std::string dumpAt(double ms, const std::string& name) const {
        return "at " + std::to_string(static_cast<long>(ms)) + " dump-tree " + game.file(name).string() + "\n";
    }
    // The music's starts and stops, in ms since launch.
    std::vector<std::pair<std::string, double>> music() const {
        std::vector<std::pair<std::string, double>> out;
        for (const char* event : {"soundStarted", "soundStopped"})
            for (const auto& line : events(event))
                if (line.value("name", "") == MUSIC) out.emplace_back(event, line["ms"].get<double>());
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        return out;
    }
    // A journey at the score screen of a game left alone: the first ground bug takes the ten
    // honey of the start. Thirty frames a second make the same game in half the frames.
    Journey atTheScoreScreen() {
        Journey journey(game, Journey::MENU_SHOWN_MS, "--fps 30 " + traced());
        journey.look();
        EXPECT_TRUE(journey.tap("PlayUpButton", "", 52000)) << game.log();
        return journey;
    }
    // The game's time label in whole seconds, or -1 when no game shows one.
    static int timeShown(const Node& tree) {
        const Node* text = findFirst(tree["gpu"], [](const Node& n) { return n.value("text", "").rfind("Time ", 0) == 0; });
        return text ? std::stoi(text->value("text", "").substr(5, 2)) * 60 + std::stoi(text->value("text", "").substr(8, 2))
                    : -1;
    }
    // The tap on the menu's play button, found by a first look at the menu.
    std::string playTap() {
        Journey journey(game);
        journey.look();
        const auto centre = centreOf(findTexture(game.tree("look1.json")["gpu"], "PlayUpButton"));
        return centre ? "at " + std::to_string(static_cast<long>(PLAY_MS)) + " tap " + std::to_string(centre->first) +
                            " " + std::to_string(centre->second) + "\n"
                      : "";
    }

    HeadlessGame game;
};

TEST_F(TraceRows, TheMusicStartsAfterTheFirstSwitchStopsInTheBackgroundAndComesBackAfterActivation) {
    const std::string play = playTap();
    ASSERT_FALSE(play.empty()) << game.log();
    ASSERT_EQ(game.run(play + "at 9000 deactivate\nat 12000 activate\n", 13000, traced()), 0) << game.log();
    const auto switches = events("viewStateSwitched");
    ASSERT_GE(switches.size(), 2u);
    ASSERT_EQ(switches[0]["to"], "menu");
    EXPECT_EQ(switches[1]["to"], "game");
    const double first = switches[0]["ms"];
    const auto heard = music();
    ASSERT_EQ(heard.size(), 3u) << "the game's start changes nothing";
    EXPECT_EQ(heard[0].first, "soundStarted");
    EXPECT_NEAR(heard[0].second, first + 1500, 17);
    EXPECT_EQ(heard[1], std::make_pair(std::string("soundStopped"), 9000.0));
    EXPECT_EQ(heard[2].first, "soundStarted");
    EXPECT_NEAR(heard[2].second, 12500, 17);
}

TEST_F(TraceRows, TheBackgroundPausesAGameAndTheReturnLeavesItPausedUnderThePausePopUp) {
    const std::string play = playTap();
    ASSERT_EQ(game.run(play + "at 9000 deactivate\nat 12000 activate\n" + dumpAt(12000, "back.json") +
                           dumpAt(12100, "after.json"),
                       12200, traced()),
              0)
        << game.log();
    const Shown paused{"GameView", "PopUpCover", "PausePopUpView"};
    // The game's textures are still loaded: the hibernate screen that covers a reload is gone
    // before the frame of the return is drawn.
    EXPECT_EQ(shownOnMainView(game.tree("back.json")), paused);
    EXPECT_EQ(shownOnMainView(game.tree("after.json")), paused);
    const auto opened = events("popUpOpened");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["to"], "pause");
    EXPECT_EQ(opened[0]["by"], "deactivate");
    EXPECT_EQ(opened[0]["ms"], 9000);
    const auto pauses = events("gamePaused");
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_EQ(pauses[0]["byHelp"], false);
    EXPECT_TRUE(events("gameResumed").empty()) << "only the pop-up resumes it";
}

TEST_F(TraceRows, ALostContextDuringAGameIsCoveredUntilTheTexturesAreBackAndTheGameGoesOn) {
    const std::string play = playTap();
    ASSERT_EQ(game.run(play + "at 9000 context-loss\n" + dumpAt(9040, "lost.json") + dumpAt(14000, "back.json") +
                           "at 14000 screenshot " + game.file("back.png").string() + "\n",
                       14100, traced()),
              0)
        << game.log();
    EXPECT_EQ(shownOnClassicLayer(game.tree("lost.json")), (Shown{"Waxmoor", "LostContextView"}));
    const auto back = game.tree("back.json");
    EXPECT_EQ(shownOnClassicLayer(back), Shown{"Waxmoor"});
    EXPECT_EQ(shownOnMainView(back), Shown{"GameView"});
    // How far the game's clock got depends on how long the game state took to load; it ran on
    // through the loss by the five seconds that passed.
    const auto lost = game.tree("lost.json");
    ASSERT_GE(timeShown(lost), 0);
    EXPECT_GE(timeShown(back) - timeShown(lost), 4) << "the game ran on";
    EXPECT_TRUE(events("gamePaused").empty());
    EXPECT_TRUE(std::filesystem::exists(game.file("back.png")));
}

TEST_F(TraceRows, AContextLostInTheBackgroundIsRebuiltUnderItsCoverAndTheReturnFindsTheGamePaused) {
    const std::string play = playTap();
    ASSERT_FALSE(play.empty()) << game.log();
    // The new context's reload starts in the background. The return's own reload finds it under
    // way and answers on the next frame, so its hibernate screen is gone again before a frame is
    // drawn, and the lost-context cover alone hides the rebuild.
    ASSERT_EQ(game.run(play + "at 9000 deactivate\nat 10000 context-loss\n" + dumpAt(10000, "away.json") +
                           "at 12000 activate\n" + dumpAt(12040, "back.json") + dumpAt(16000, "rebuilt.json"),
                       16100, traced()),
              0)
        << game.log();
    const Shown paused{"GameView", "PopUpCover", "PausePopUpView"};
    const auto away = game.tree("away.json");
    EXPECT_EQ(shownOnClassicLayer(away), (Shown{"Waxmoor", "LostContextView"}));
    EXPECT_EQ(shownOnMainView(away), paused);
    EXPECT_EQ(shownOnMainView(game.tree("back.json")), paused) << "nothing is left over the paused game";
    const auto rebuilt = game.tree("rebuilt.json");
    EXPECT_EQ(shownOnClassicLayer(rebuilt), Shown{"Waxmoor"});
    EXPECT_EQ(shownOnMainView(rebuilt), paused);
    EXPECT_NE(findTexture(rebuilt["gpu"], "HiveState1"), nullptr);
    ASSERT_GE(timeShown(away), 0);
    EXPECT_EQ(timeShown(rebuilt), timeShown(away)) << "the game stays paused through the rebuild";
    ASSERT_EQ(events("gamePaused").size(), 1u);
    EXPECT_TRUE(events("gameResumed").empty());
    EXPECT_EQ(events("popUpOpened").size(), 1u);
}

TEST_F(TraceRows, TheScoreScreenShowsTheGamesTimeAndLeadsBackToAGameOrToTheMenu) {
    Journey journey = atTheScoreScreen();
    const Node& score = journey.look();
    ASSERT_EQ(shownOnMainView(score), Shown{"ScoreView"}) << game.log();
    const auto over = events("gameOver");
    ASSERT_EQ(over.size(), 1u);
    const int seconds = static_cast<int>(over[0]["time"].get<double>() / 1000);
    char shown[16];
    std::snprintf(shown, sizeof shown, "%02d:%02d", seconds / 60, seconds % 60);
    const Node* view = findType(score["gpu"], "ScoreView");
    ASSERT_NE(view, nullptr);
    EXPECT_NE(findText(*view, shown), nullptr) << shown;
    EXPECT_NEAR(game.storedRecord().value("bestTime", 0.0), over[0]["time"].get<double>(), 1e-3);
    // The game fades to black and the black to the score screen.
    const auto toScore = events("viewStateSwitched").back();
    EXPECT_EQ(toScore["from"], "game");
    EXPECT_EQ(toScore["to"], "score");
    EXPECT_NEAR(toScore["ms"].get<double>() - over[0]["ms"].get<double>(), 2000, 34);
    ASSERT_EQ(game.run(journey.script() + dumpAt(toScore["ms"].get<double>() + MID_FADE_MS, "fading.json"),
                       toScore["ms"].get<double>() + MID_FADE_MS + 100, "--fps 30"),
              0);
    EXPECT_TRUE(shows(shownOnMainView(game.tree("fading.json")), "BlackView"));

    struct Row {
        const char* how;       // a button of the score screen, or a script action
        const char* switched;  // the trace's last switch, "to by"
    };
    // The menu comes at once, before its textures have loaded.
    constexpr double AT_ONCE_MS = 100;
    for (const Row& row : {Row{"MenuUpButton", "menu switchToState"}, Row{"key back", "menu back"}}) {
        Journey from = journey;
        if (std::string(row.how) == "key back") {
            from.act(row.how, AT_ONCE_MS);
        } else {
            ASSERT_TRUE(from.tap(row.how, "ScoreView", AT_ONCE_MS)) << row.how;
        }
        EXPECT_EQ(shownOnMainView(from.look()), Shown{"MenuView"}) << row.how;
        const auto last = events("viewStateSwitched").back();
        EXPECT_EQ(last["from"], "score") << row.how;
        EXPECT_EQ(last.value("to", "") + " " + last.value("by", ""), row.switched) << row.how;
    }
    // Restart fades to black and from it to a game: one run looks at both.
    Journey restarting = journey;
    ASSERT_TRUE(restarting.tap("RestartUpButton", "ScoreView", MID_FADE_MS));
    ASSERT_EQ(game.run(restarting.script() + dumpAt(restarting.now(), "restarting.json") +
                           dumpAt(restarting.now() + 2000, "restarted.json"),
                       restarting.now() + 2100, "--fps 30 " + traced()),
              0);
    EXPECT_TRUE(shows(shownOnMainView(game.tree("restarting.json")), "BlackView")) << "the score screen fades to black";
    EXPECT_EQ(shownOnMainView(game.tree("restarted.json")), Shown{"GameView"});
    const auto toGame = events("viewStateSwitched").back();
    EXPECT_EQ(toGame["from"], "score");
    EXPECT_EQ(toGame["to"], "game");
    EXPECT_EQ(toGame["by"], "switchToState");

    Journey away = journey;
    away.act("deactivate", 2000);
    away.act("activate", 100);
    EXPECT_EQ(shownOnMainView(away.look()), Shown{"ScoreView"}) << "the background changes nothing";
    EXPECT_TRUE(events("popUpOpened").empty());
}

TEST_F(TraceRows, OnIosTheMenuHasNoExitButtonAndElsewhereItHas) {
    for (const char* platform : {"ios", "android"}) {
        ASSERT_EQ(game.run(dumpAt(4000, "menu.json"), 4100, std::string("--platform ") + platform), 0) << game.log();
        const auto menu = game.tree("menu.json");
        const Node* view = findType(menu["gpu"], "MenuView");
        ASSERT_NE(view, nullptr) << platform;
        EXPECT_EQ(findTexture(*view, "CancelUpButton") != nullptr, std::string(platform) != "ios") << platform;
    }
}

}  // namespace
