// A first game on a fresh data folder, through the real program, played by the automatic player
// (it touches only where the display tree shows things, as a person's fingers do): each of the
// seven help overlays comes up, stops play, and goes away by the action it teaches, which also
// takes effect. At the end the stored record holds all seven as learned.

#include "e2e/support/HeadlessGame.hpp"
#include "e2e/support/TraceLines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace e2e;

namespace {

constexpr int HELP_COUNT = 7;
// The first boss comes 166 s into a game and its help 4 s later; the helps before it stop play a
// few seconds all told.
constexpr double PLAYED_MS = 200000;
// The player reacts to an overlay after reading it, and touches twice half a second apart.
const std::string PLAYER = "--seed 1 --fps 30 --autoplay 2";
constexpr double ANSWERED_WITHIN_MS = 3000;
// Help 5 hears no touch in its first two seconds of real time.
constexpr double HELP5_DEAF_MS = 2000;

struct Trace {
    std::vector<nlohmann::json> lines;

    explicit Trace(const std::filesystem::path& file) {
        for (const auto& line : linesOf(file)) {
            auto parsed = nlohmann::json::parse(line, nullptr, false);
            if (parsed.is_object()) lines.push_back(std::move(parsed));
        }
    }
    // The first line of that event at or after `fromMs` for which `matches` holds.
    const nlohmann::json* first(std::string_view event, double fromMs,
                                const std::function<bool(const nlohmann::json&)>& matches = {}) const {
        for (const auto& line : lines)
            if (line.value("event", "") == event && line["ms"].get<double>() >= fromMs && (!matches || matches(line)))
                return &line;
        return nullptr;
    }
    const nlohmann::json* help(std::string_view event, int number) const {
        return first(event, 0, [&](const nlohmann::json& l) { return l.value("help", 0) == number; });
    }
};

// A kill of one of the kinds, in that way.
std::function<bool(const nlohmann::json&)> killed(std::vector<std::string> kinds, std::string by) {
    return [kinds = std::move(kinds), by = std::move(by)](const nlohmann::json& line) {
        return line.value("by", "") == by &&
               std::find(kinds.begin(), kinds.end(), line.value("kind", "")) != kinds.end();
    };
}

std::function<bool(const nlohmann::json&)> sound(std::string name) {
    return [name = std::move(name)](const nlohmann::json& line) { return line.value("name", "") == name; };
}

struct AFirstGame : ::testing::Test {
    HeadlessGame game{"360x640"};
};

}  // namespace

TEST_F(AFirstGame, ShowsEachHelpUntilItsActionIsDoneAndStoresThemAllAsLearned) {
    const auto traceFile = game.file("trace.jsonl");
    // Going to the background stores the record.
    ASSERT_EQ(game.run("at " + std::to_string(static_cast<long>(PLAYED_MS)) + " deactivate\n", PLAYED_MS + 100,
                       PLAYER + " --trace '" + traceFile.string() + "'"),
              0)
        << game.log();
    const Trace trace(traceFile);
    ASSERT_EQ(trace.first("gameOver", 0), nullptr) << "the first game goes on";

    std::vector<int> helpsShown;
    for (const auto& line : traceEvents(traceFile, "helpShown")) helpsShown.push_back(line.value("help", 0));
    std::sort(helpsShown.begin(), helpsShown.end());
    EXPECT_EQ(helpsShown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7})) << "each once";

    for (int number = 1; number <= HELP_COUNT; ++number) {
        SCOPED_TRACE("help " + std::to_string(number));
        const nlohmann::json* shown = trace.help("helpShown", number);
        const nlohmann::json* dismissed = trace.help("helpDismissed", number);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(dismissed, nullptr);
        const double shownMs = (*shown)["ms"], dismissedMs = (*dismissed)["ms"];
        // Play stops for the overlay and goes on when its action is done.
        const nlohmann::json* paused = trace.first("gamePaused", shownMs);
        ASSERT_NE(paused, nullptr);
        EXPECT_EQ((*paused)["ms"], shownMs);
        EXPECT_EQ(paused->value("byHelp", false), true);
        const nlohmann::json* resumed = trace.first("gameResumed", shownMs);
        ASSERT_NE(resumed, nullptr);
        EXPECT_EQ((*resumed)["ms"], dismissedMs);
        EXPECT_GT((*dismissed)["frame"].get<int>(), (*shown)["frame"].get<int>()) << "drawn before it is answered";
        EXPECT_LT(dismissedMs, shownMs + ANSWERED_WITHIN_MS);
        if (number == 5) {
            EXPECT_GE(dismissedMs, shownMs + HELP5_DEAF_MS);
        }
    }

    // The dismissing touch also acts: a bee flies from the blossom; the bug, the flying bug's
    // second tap and the cut thread kill; the power fires; the boss held from then on dies.
    const auto dismissedAt = [&](int number) { return (*trace.help("helpDismissed", number))["ms"].get<double>(); };
    const auto atTheSameMoment = [&](const nlohmann::json* line, int number) {
        return line && (*line)["ms"].get<double>() == dismissedAt(number);
    };
    EXPECT_TRUE(atTheSameMoment(trace.first("soundStarted", dismissedAt(1), sound("bee_sound")), 1)) << "a bee";
    EXPECT_TRUE(atTheSameMoment(trace.first("enemyKilled", dismissedAt(2), killed({"bug1", "bug2"}, "tap")), 2));
    // The first of the flying bug's two taps hits while play stays stopped.
    const nlohmann::json* firstTap = trace.first("soundStarted", (*trace.help("helpShown", 3))["ms"], sound("hit_sound"));
    EXPECT_TRUE(firstTap && (*firstTap)["ms"].get<double>() < dismissedAt(3));
    EXPECT_TRUE(atTheSameMoment(trace.first("enemyKilled", dismissedAt(3), killed({"flyBug1"}, "tap")), 3));
    EXPECT_TRUE(atTheSameMoment(trace.first("enemyKilled", dismissedAt(4), killed({"spider1", "spider2"}, "cut")), 4));
    EXPECT_TRUE(atTheSameMoment(trace.first("soundStarted", dismissedAt(7), sound("mega_kill_sound")), 7)) << "the power";
    EXPECT_NE(trace.first("enemyKilled", dismissedAt(6), killed({"boss1"}, "hold")), nullptr);

    const nlohmann::json record = game.storedRecord();
    for (int number = 1; number <= HELP_COUNT; ++number)
        EXPECT_EQ(record.value("help" + std::to_string(number) + "Showed", false), true) << "help " << number;
}
