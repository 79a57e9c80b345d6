// The automatic player on the real program: a first start with its language question and helps; a
// whole game played to its end, the score screen coming up and the record holding its time as the
// best; its skill's rule (at 1 it loses before wave 10, at 5 it lives to wave 40); its line at the
// end; and a game it played, recorded and run back to the same trace and tree.

#include "e2e/support/HeadlessGame.hpp"
#include "e2e/support/TraceLines.hpp"
#include "e2e/support/TreeQueries.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

using namespace e2e;

namespace {


struct Summary {
    int skill = 0, gamesOver = 0, waves = 0, seconds = 0;
};

// The player's line at the end of the log; none without one.
std::optional<Summary> summaryIn(const std::string& log) {
    static const std::regex line(
        "autoplay: skill ([1-5]), games over ([0-9]+), waves reached ([0-9]+), time survived ([0-9]+):([0-9]{2}), "
        "kills bug1 [0-9]+, bug2 [0-9]+, caterpillar [0-9]+, flyBug1 [0-9]+, flyBug2 [0-9]+, spider1 [0-9]+, "
        "spider2 [0-9]+, boss1 [0-9]+, boss2 [0-9]+\n");
    std::smatch m;
    if (!std::regex_search(log, m, line)) return std::nullopt;
    return Summary{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]) * 60 + std::stoi(m[5])};
}

struct AutoPlay : ::testing::Test {
    std::string trace() const { return "--trace '" + game.file("trace.jsonl").string() + "'"; }
    std::vector<nlohmann::json> events(std::string_view event) const {
        return traceEvents(game.file("trace.jsonl"), event);
    }

    HeadlessGame game;
};

}  // namespace

TEST_F(AutoPlay, AFirstStartAsksForALanguageAndTheFirstGameTeachesByItsHelps) {
    ASSERT_EQ(game.run("", 60000, "--seed 3 --autoplay 1 " + trace()), 0) << game.log();
    const auto switched = events("viewStateSwitched");
    ASSERT_GE(switched.size(), 2u);
    ASSERT_EQ(switched[0]["to"], "menu");
    EXPECT_EQ(switched[1]["to"], "game");
    const auto popUps = events("popUpOpened");
    ASSERT_FALSE(popUps.empty());
    EXPECT_EQ(popUps[0]["to"], "locale");
    EXPECT_NEAR(popUps[0]["ms"].get<double>() - switched[0]["ms"].get<double>(), 400, 17);
    // The blossom's help at the first bloom, the ground bug's in wave 1; each done by the player.
    std::vector<int> shown, dismissed;
    for (const auto& line : events("helpShown")) shown.push_back(line["help"]);
    for (const auto& line : events("helpDismissed")) dismissed.push_back(line["help"]);
    EXPECT_EQ(shown, (std::vector<int>{1, 2}));
    EXPECT_EQ(dismissed, shown);
}

TEST_F(AutoPlay, AWholeGameIsPlayedToTheScoreScreenWhichStoresItsTimeAsTheBest) {
    game.storeRecord(RETURNING_PLAYER);
    // Thirty frames a second: the same game in half the frames.
    ASSERT_EQ(game.run("", 200000, "--fps 30 --seed 3 --autoplay 1 " + trace()), 0) << game.log();
    const auto over = events("gameOver");
    ASSERT_FALSE(over.empty()) << game.log();
    EXPECT_LT(over[0]["wave"].get<int>(), 10);
    const auto switched = events("viewStateSwitched");
    const auto toScore = std::find_if(switched.begin(), switched.end(), [](const auto& l) { return l["to"] == "score"; });
    ASSERT_NE(toScore, switched.end());
    EXPECT_NEAR((*toScore)["ms"].get<double>() - over[0]["ms"].get<double>(), 2000, 34);
    const auto back = std::find_if(toScore, switched.end(), [](const auto& l) { return l["to"] == "game"; });
    EXPECT_NE(back, switched.end()) << "it played again from the score screen";

    // The best of its games is stored, each as its score screen shows.
    double best = 0;
    for (const auto& line : over) best = std::max(best, line["time"].get<double>());
    // The trace keeps the time to the microsecond.
    EXPECT_NEAR(game.storedRecord().value("bestTime", 0.0), best, 1e-3);

    const auto summary = summaryIn(game.log());
    ASSERT_TRUE(summary) << game.log();
    EXPECT_EQ(summary->skill, 1);
    EXPECT_EQ(summary->gamesOver, static_cast<int>(over.size()));
    EXPECT_LT(summary->waves, 10) << "it loses within a few waves";
}

TEST_F(AutoPlay, AtItsHighestSkillItLivesToTheFortiethWave) {
    game.storeRecord(RETURNING_PLAYER);
    // Wave 40's spawning starts 1210 s into the game.
    ASSERT_EQ(game.run("", 1220000, "--seed 5 --autoplay 5"), 0) << game.log();
    const auto summary = summaryIn(game.log());
    ASSERT_TRUE(summary) << game.log();
    EXPECT_EQ(summary->skill, 5);
    EXPECT_EQ(summary->gamesOver, 0);
    EXPECT_GE(summary->waves, 40);
    EXPECT_GE(summary->seconds, 1210);
}

TEST_F(AutoPlay, AGameItPlayedRunsBackFromItsRecordingToTheSameTraceAndTree) {
    game.storeRecord(RETURNING_PLAYER);
    // Into the first wave: it has hit something.
    const auto dump = [&](const char* name) { return "at 48000 dump-tree " + game.file(name).string() + "\n"; };
    ASSERT_EQ(game.run(dump("played.json"), 48050,
                       "--fps 30 --seed 9 --autoplay 3 --record '" + game.file("run.replay").string() + "' " + trace()),
              0)
        << game.log();
    ASSERT_FALSE(events("enemyKilled").empty()) << "it played";
    std::filesystem::rename(game.file("trace.jsonl"), game.file("played.trace"));

    std::ofstream(game.file("replay-script.txt")) << dump("replayed.json");
    const std::string command = std::string(WAXMOOR_EXECUTABLE) + " --headless --replay '" +
                                game.file("run.replay").string() + "' --script '" +
                                game.file("replay-script.txt").string() + "' " + trace() + " > '" +
                                game.file("replay-log.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto played = linesOf(game.file("played.trace")), replayed = linesOf(game.file("trace.jsonl"));
    ASSERT_EQ(played.size(), replayed.size());
    for (std::size_t i = 0; i < played.size(); ++i) ASSERT_EQ(played[i], replayed[i]) << "line " << i + 1;
    const auto tree = game.tree("played.json");
    ASSERT_EQ(shownOnMainView(tree), std::vector<std::string>{"GameView"});
    EXPECT_EQ(game.tree("replayed.json"), tree);
}

TEST_F(AutoPlay, ASkillOutsideOneToFiveOrAReplayEndsTheProgramWithOneLine) {
    for (const char* args : {"--autoplay 0", "--autoplay 6", "--autoplay x"}) {
        EXPECT_EQ(game.run("", 100, args), 2) << args;
        EXPECT_NE(game.log().find("--autoplay wants a skill from 1 to 5"), std::string::npos) << game.log();
    }
    ASSERT_EQ(game.run("", 100, "--record '" + game.file("run.replay").string() + "'"), 0) << game.log();
    const std::string command = std::string(WAXMOOR_EXECUTABLE) + " --headless --autoplay --replay '" +
                                game.file("run.replay").string() + "' > '" + game.file("log2.txt").string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    std::ifstream in(game.file("log2.txt"));
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(log.find("--autoplay does not go with it"), std::string::npos) << log;
}
