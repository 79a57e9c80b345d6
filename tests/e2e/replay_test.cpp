// Recording a run and running it back through the real program: the replay gives the same trace
// line for line and the same display tree, into a data folder of its own; a file that is not a
// whole replay is refused with one line.

#include "e2e/support/HeadlessGame.hpp"
#include "e2e/support/TraceLines.hpp"
#include "e2e/support/Journey.hpp"
#include "e2e/support/TreeQueries.hpp"

#include "platform/replay/Replay.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <vector>

using namespace e2e;

namespace {

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> eventsOf(const std::vector<std::string>& trace) {
    std::set<std::string> events;
    for (const auto& line : trace) events.insert(nlohmann::json::parse(line, nullptr, false).value("event", "?"));
    return events;
}

struct Replays : ::testing::Test {
    // Runs the program on a replay with the given extra options; the exit code.
    int replay(const std::string& args, const std::string& script = "", const std::string& environment = "") const {
        std::string command = environment + " " + std::string(WAXMOOR_EXECUTABLE) + " " + args;
        if (!script.empty()) {
            std::ofstream(game.file("replay-script.txt")) << script;
            command += " --script '" + game.file("replay-script.txt").string() + "'";
        }
        command += " > '" + game.file("replay-log.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string replayLog() const { return readText(game.file("replay-log.txt")); }
    std::string path(const std::string& name) const { return "'" + game.file(name).string() + "'"; }

    HeadlessGame game;
};

}  // namespace

TEST_F(Replays, ARecordedGameRunsBackToTheSameTraceAndTree) {
    // A returning player who has seen every help, so the game starts at once.
    game.storeRecord({{"locale", "en"}, {"help1Showed", true}, {"help2Showed", true}, {"help3Showed", true},
                      {"help4Showed", true}, {"help5Showed", true}, {"help6Showed", true}, {"help7Showed", true},
                      {"bestTime", 42}});
    Journey journey(game);
    journey.look();
    ASSERT_TRUE(journey.tap("PlayUpButton", "", 3000)) << game.log();
    for (int i = 0; i < 6; ++i)
        journey.act("tap " + std::to_string(40 + 35 * i) + " " + std::to_string(150 + 40 * i), 300);
    journey.act("down 1 40 200", 50);
    journey.act("move 1 230 220", 50);
    journey.act("up 1 230 220", 400);
    journey.act("deactivate", 1200);
    journey.act("activate", 1500);
    journey.act("key back", 600);
    const std::string end = std::to_string(static_cast<long>(journey.now()));
    const std::string capture = "at " + end + " dump-tree " + game.file("recorded.json").string() + "\n";
    ASSERT_EQ(game.run(journey.script() + capture, journey.now() + 50,
                       "--seed 77 --record " + path("run.replay") + " --trace " + path("recorded.trace")),
              0)
        << game.log();

    // The same script: a replay ignores its inputs and keeps its captures.
    const std::string replayCapture = "at " + end + " dump-tree " + game.file("replayed.json").string() + "\n";
    ASSERT_EQ(replay("--headless --replay " + path("run.replay") + " --trace " + path("replayed.trace"),
                     journey.script() + replayCapture),
              0)
        << replayLog();

    const auto recorded = linesOf(game.file("recorded.trace")), replayed = linesOf(game.file("replayed.trace"));
    const auto events = eventsOf(recorded);
    for (const char* kind : {"soundStarted", "soundStopped", "viewStateSwitched", "popUpOpened", "popUpClosed",
                             "recordSaved", "musicVolume", "sfxVolume"})
        EXPECT_TRUE(events.count(kind)) << "the run did " << kind;
    ASSERT_EQ(recorded.size(), replayed.size());
    for (std::size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(recorded[i], replayed[i]) << "line " << i + 1;
    const auto tree = game.tree("recorded.json");
    ASSERT_TRUE(tree.is_object());
    // The deactivation paused the game; the back key closed the pause pop-up again.
    EXPECT_EQ(shownOnMainView(tree), std::vector<std::string>{"GameView"});
    EXPECT_EQ(game.tree("replayed.json"), tree);
}

TEST_F(Replays, AReplayStartsFromTheRecordsOfItsHeaderNotThePlayersNow) {
    game.storeRecord({{"locale", "en"}, {"bestTime", 42}});
    const std::string script = "at 4000 dump-tree " + game.file("recorded.json").string() + "\n";
    ASSERT_EQ(game.run(script, 4050, "--record " + path("run.replay")), 0) << game.log();
    // Later the player's records change; the replay still starts from what the run found.
    game.storeRecord({{"locale", "ru"}, {"bestTime", 7}});
    const auto userData = game.folder() / "xdg";
    ASSERT_EQ(replay("--headless --replay " + path("run.replay"),
                     "at 4000 dump-tree " + game.file("replayed.json").string() + "\n", "XDG_DATA_HOME='" +
                     userData.string() + "' HOME='" + userData.string() + "'"),
              0)
        << replayLog();
    const auto recorded = game.tree("recorded.json");
    ASSERT_TRUE(recorded.is_object());
    EXPECT_EQ(game.tree("replayed.json"), recorded);
    EXPECT_EQ(game.storedRecord()["locale"], "ru");
    EXPECT_FALSE(std::filesystem::exists(userData)) << "nothing was saved where the player's records live";
}

TEST_F(Replays, AStoredRecordThatIsNoUtf8TextIsRecordedAsItWasAndRunsBack) {
    // Not JSON to the game: it is set aside and the game starts from defaults, in both runs.
    std::filesystem::create_directories(game.dataDir());
    const std::string stored = "{\"locale\": \"e\xffn\", \"bestTime\": 42}";
    std::ofstream(game.dataDir() / "Waxmoor.json", std::ios::binary) << stored;
    const std::string capture = "at 4000 dump-tree " + game.file("recorded.json").string() + "\n";
    ASSERT_EQ(game.run(capture, 4050, "--record " + path("run.replay") + " --trace " + path("recorded.trace")), 0)
        << game.log();
    ASSERT_EQ(replay("--headless --replay " + path("run.replay") + " --trace " + path("replayed.trace"),
                     "at 4000 dump-tree " + game.file("replayed.json").string() + "\n"),
              0)
        << replayLog();
    platform::Replay recording;
    std::string error;
    ASSERT_TRUE(platform::loadReplay(game.file("run.replay").string(), recording, error)) << error;
    EXPECT_EQ(recording.header.records["Waxmoor.json"], stored);
    EXPECT_EQ(linesOf(game.file("replayed.trace")), linesOf(game.file("recorded.trace")));
    const auto tree = game.tree("recorded.json");
    ASSERT_TRUE(tree.is_object());
    EXPECT_EQ(game.tree("replayed.json"), tree);
}

TEST_F(Replays, AFileThatIsNoWholeReplayEndsTheProgramWithOneLineAndCode2) {
    ASSERT_EQ(game.run("", 300, "--record " + path("run.replay")), 0) << game.log();
    const std::string good = readText(game.file("run.replay"));
    std::string versioned = good;
    versioned.replace(versioned.find("\"version\":1"), 11, "\"version\":9");
    std::string changed = good;
    changed.replace(changed.find("\"t\":"), 4, "\"t\": ");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"foreign", "at 100 tap 1 2\n"},
        {"another version", versioned},
        {"truncated", good.substr(0, good.size() / 2)},
        {"corrupt", changed},
    };
    for (const auto& [what, text] : cases) {
        std::ofstream(game.file("bad.replay"), std::ios::binary | std::ios::trunc) << text;
        EXPECT_EQ(replay("--headless --replay " + path("bad.replay")), 2) << what;
        const std::string log = replayLog();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << what << ": " << log;
        EXPECT_NE(log.find("cannot replay"), std::string::npos) << what << ": " << log;
    }
    EXPECT_EQ(replay("--headless --replay " + path("run.replay") + " --data-dir " + path("data")), 2);
    EXPECT_NE(replayLog().find("--data-dir does not go with it"), std::string::npos) << replayLog();
}

// A full disk: the run ends with code 1 and a line naming the file and the reason, instead of
// ending well with a trace or a replay that lost its end.
TEST_F(Replays, ATraceOrReplayThatCannotBeWrittenEndsTheRunWithCode1AndTheReason) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--trace /dev/full", "Cannot write the trace \"/dev/full\" after line 0: No space left on device"},
        {"--record /dev/full", "Cannot write the replay \"/dev/full\": No space left on device"},
    };
    for (const auto& [args, line] : cases) {
        EXPECT_EQ(game.run("", 4000, args), 1) << args;
        EXPECT_NE(game.log().find(line), std::string::npos) << args << ": " << game.log();
    }
}
