// The pause pop-up opened while the menu fades through the loading screen to the game (by going to
// the background, or by the back key): when the game arrives it comes paused, under the pop-up
// with all its buttons, and the pop-up answers as over any game.

#include "e2e/support/HeadlessGame.hpp"
#include "e2e/support/TraceLines.hpp"
#include "e2e/support/TreeQueries.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace e2e;

namespace {

// The menu's play button on the test's stage; the cases act inside the first fade after it.
const std::string PLAY = "at 4000 tap 135 240\n";
// Long after the game has come; the back key then closes the pop-up.
constexpr double ARRIVED_MS = 9000;
constexpr double LATER_MS = 9500;
constexpr double CLOSED_MS = 9600;

struct PauseCase {
    const char* name;
    std::string during;  // the script's lines during the fade
};

class PauseDuringTheLoadingFade : public ::testing::TestWithParam<PauseCase> {
protected:
    PauseDuringTheLoadingFade() { game.storeRecord(RETURNING_PLAYER); }

    std::string at(double ms, const std::string& action) const {
        return "at " + std::to_string(static_cast<long>(ms)) + " " + action + "\n";
    }
    std::string dump(double ms, const std::string& name) const {
        return at(ms, "dump-tree " + game.file(name).string());
    }
    std::vector<nlohmann::json> events(std::string_view event) const {
        return traceEvents(game.file("trace.jsonl"), event);
    }
    // The times of that event's lines.
    std::vector<double> times(std::string_view event) const {
        std::vector<double> out;
        for (const auto& line : events(event)) out.push_back(line["ms"].get<double>());
        return out;
    }

    // What the game's time counter shows.
    static std::optional<std::string> timeCounter(const Node& dump) {
        const Node* game = dump.is_object() ? findType(dump["gpu"], "GameView") : nullptr;
        const Node* label = game ? findFirst(*game, [](const Node& n) {
            return n.value("text", "").rfind("Time ", 0) == 0;
        }) : nullptr;
        return label ? std::optional(label->value("text", "")) : std::nullopt;
    }

    HeadlessGame game;
};

TEST_P(PauseDuringTheLoadingFade, BringsTheGamePausedUnderThePopUp) {
    const std::string script = PLAY + GetParam().during + dump(ARRIVED_MS, "arrived.json") +
                               dump(LATER_MS, "later.json") + at(CLOSED_MS, "key back") +
                               dump(CLOSED_MS + 200, "closed.json");
    ASSERT_EQ(game.run(script, CLOSED_MS + 300, "--trace '" + game.file("trace.jsonl").string() + "'"), 0)
        << game.log();

    const Shown paused{"GameView", "PopUpCover", "PausePopUpView"};
    const Node arrived = game.tree("arrived.json");
    EXPECT_EQ(shownOnMainView(arrived), paused);
    // Built before the game's pictures ever loaded, it shows them all the same.
    const Node* popUp = arrived.is_object() ? findType(arrived["gpu"], "PausePopUpView") : nullptr;
    ASSERT_NE(popUp, nullptr);
    EXPECT_NE(findTexture(*popUp, "ContinueUpButton"), nullptr);
    EXPECT_EQ(shownOnMainView(game.tree("later.json")), paused);
    const auto counter = timeCounter(arrived);
    ASSERT_TRUE(counter) << "no time counter on the game";
    EXPECT_EQ(timeCounter(game.tree("later.json")), counter) << "the game stands still under the pop-up";

    const auto started = times("gameStarted");
    ASSERT_EQ(started.size(), 1u);
    const auto pauses = times("gamePaused");
    ASSERT_FALSE(pauses.empty());
    EXPECT_GE(pauses.back(), started.front()) << "paused once it had started";
    EXPECT_EQ(times("gameResumed"), std::vector<double>{CLOSED_MS}) << "only the pop-up resumes it";
    EXPECT_EQ(shownOnMainView(game.tree("closed.json")), Shown{"GameView"});
}

INSTANTIATE_TEST_SUITE_P(
    Pause, PauseDuringTheLoadingFade,
    ::testing::Values(PauseCase{"Background", "at 4350 deactivate\nat 6400 activate\n"},
                      PauseCase{"BackKey", "at 4350 key back\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
