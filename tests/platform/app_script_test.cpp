/*
 * Covers the two text inputs of the app: timed scripts and command line options. Script text is
 * first parsed into actions that remember their line, then a runner checks them against its
 * registered actions, and only then are they run by time and by moment within the frame. Options
 * are parsed first, and their paths are checked on disk in a separate step. Failures return false
 * with a message, and the tests compare its start or its full text.
 */
#include "platform/app/Options.hpp"
#include "platform/app/Script.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace platform;

TEST(Script, ParsesTimedActionsSkippingCommentsAndBlanks) {
    std::vector<ScriptAction> actions;
    std::string error;
    ASSERT_TRUE(parseScript("# start\n\nat 3500 tap 384 680\n  at 10000 screenshot out/menu.png # done\n", actions, error));
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].atMs, 3500);
    EXPECT_EQ(actions[0].name, "tap");
    EXPECT_EQ(actions[0].args, (std::vector<std::string>{"384", "680"}));
    EXPECT_EQ(actions[1].line, 4);
    EXPECT_EQ(actions[1].args, (std::vector<std::string>{"out/menu.png"}));
}

TEST(Script, BadLinesNameTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // "at 5 " with a trailing space must give the same message as "at 5": blanks do not make an
    // action name.
    for (const Case& c : {Case{"tap 1 2", "line 1: expected"}, Case{"\nat soon tap", "line 2: \"soon\" is not a time"},
                          Case{"at -5 quit", "line 1: \"-5\""}, Case{"at 5", "line 1: no action"},
                          Case{"at 5 \n", "line 1: no action"}}) {
        std::vector<ScriptAction> actions;
        std::string error;
        EXPECT_FALSE(parseScript(c.text, actions, error)) << c.text;
        // Only the start of the message is compared, so the rest of its wording can change freely.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
    }
}

TEST(Script, RunnerRefusesUnknownActionsAndRunsDueOnesOnce) {
    ScriptRunner runner;
    std::vector<std::string> ran;
    runner.registerAction("tap", ScriptRunner::When::FrameStart, {}, [&](const ScriptAction& a) { ran.push_back("tap@" + std::to_string(int(a.atMs))); });
    runner.registerAction("screenshot", ScriptRunner::When::AfterRender, {}, [&](const ScriptAction&) { ran.push_back("shot"); });
    std::string error;
    // The fields are time, name, arguments and line; the 3 comes back in the message. One unknown
    // name refuses the whole script.
    EXPECT_FALSE(runner.load({{10, "fly", {}, 3}}, error));
    EXPECT_EQ(error, "line 3: unknown action \"fly\"");
    ASSERT_TRUE(runner.load({{10, "tap", {}, 1}, {10, "screenshot", {}, 2}, {20, "tap", {}, 3}}, error));
    runner.run(ScriptRunner::When::FrameStart, 15);
    // The same time again runs nothing, because an action is used up once it has run. The
    // screenshot, also due at 10, waits for the AfterRender call.
    runner.run(ScriptRunner::When::FrameStart, 15);
    EXPECT_EQ(ran, (std::vector<std::string>{"tap@10"}));
    runner.run(ScriptRunner::When::AfterRender, 15);
    // An action due at exactly the given time runs: 20 is enough for the tap at 20.
    runner.run(ScriptRunner::When::FrameStart, 20);
    EXPECT_EQ(ran, (std::vector<std::string>{"tap@10", "shot", "tap@20"}));
    EXPECT_TRUE(runner.finished());
}

TEST(Script, ARerouteTakesTheActionWithItsArgumentsAndItsMoment) {
    ScriptRunner runner;
    std::vector<std::string> ran;
    runner.registerAction("down", ScriptRunner::When::AfterRender, {ScriptArg::wholeNumber("ID", 0, 99)},
                          [&](const ScriptAction&) { ran.push_back("first"); });
    // reroute only swaps the handler of a name that is already registered. For an unknown name it
    // returns false and must not register it as a side effect.
    EXPECT_FALSE(runner.reroute("fly", [&](const ScriptAction&) { ran.push_back("fly"); }));
    EXPECT_FALSE(runner.knows("fly"));
    ASSERT_TRUE(runner.reroute("down", [&](const ScriptAction& a) { ran.push_back("rerouted " + a.args[0]); }));
    EXPECT_EQ(runner.usage("down"), "down ID");
    std::string error;
    EXPECT_FALSE(runner.load({{10, "down", {"100"}, 1}}, error)) << "the arguments' checks stay";
    ASSERT_TRUE(runner.load({{10, "down", {"7"}, 1}}, error)) << error;
    runner.run(ScriptRunner::When::FrameStart, 10);
    EXPECT_TRUE(ran.empty()) << "it still runs after the frame is drawn";
    runner.run(ScriptRunner::When::AfterRender, 10);
    EXPECT_EQ(ran, (std::vector<std::string>{"rerouted 7"}));
}

TEST(Script, EveryLineIsCheckedAgainstItsActionWhenTheScriptLoads) {
    ScriptRunner runner;
    int ran = 0;
    // One handler serves all the actions, so ran counts every action run, whatever its name.
    const auto count = [&](const ScriptAction&) { ++ran; };
    const auto when = ScriptRunner::When::FrameStart;
    runner.registerAction("tap", when, {ScriptArg::number("X"), ScriptArg::number("Y")}, count);
    runner.registerAction("key", when, {ScriptArg::oneOf("KEY", {"back"})}, count);
    runner.registerAction("resize", when, {ScriptArg::wholeNumber("SIDE", 1, 16384), ScriptArg::wholeNumber("SIDE", 1, 16384)}, count);
    runner.registerAction("screenshot", when, {ScriptArg::file("FILE", ".png")}, count);
    runner.registerAction("quit", when, {}, count);
    EXPECT_EQ(runner.usage("tap"), "tap X Y");
    struct Case {
        const char* line;
        const char* error;
    };
    // The number of values is checked before the values themselves, and the first bad value is the
    // one named: "tap x y" complains about X only. Limits are inclusive, so 16384.5 fails where
    // 16384 passes.
    for (const Case& c : {
             Case{"at 10 tap 1", "line 2: \"tap X Y\" takes 2 values, got 1"},
             Case{"at 10 tap 1 2 3", "line 2: \"tap X Y\" takes 2 values, got 3"},
             Case{"at 10 tap x y", "line 2: tap wants X as a number from -16384 to 16384, got \"x\""},
             Case{"at 10 tap 1 nan", "line 2: tap wants Y as a number from -16384 to 16384, got \"nan\""},
             // Past what a conversion to the input's integers or floats holds.
             Case{"at 10 tap 7e9 1", "line 2: tap wants X as a number from -16384 to 16384, got \"7e9\""},
             Case{"at 10 tap 1 -1e300", "line 2: tap wants Y as a number from -16384 to 16384, got \"-1e300\""},
             Case{"at 10 tap 16384.5 1", "line 2: tap wants X as a number from -16384 to 16384, got \"16384.5\""},
             Case{"at 10 resize 3e9 10", "line 2: resize wants SIDE as a whole number from 1 to 16384, got \"3e9\""},
             Case{"at 10 resize 30000 30000", "line 2: resize wants SIDE as a whole number from 1 to 16384, got \"30000\""},
             Case{"at 10 key home", "line 2: key wants KEY as \"back\", got \"home\""},
             Case{"at 10 resize 0 0", "line 2: resize wants SIDE as a whole number from 1 to 16384, got \"0\""},
             Case{"at 10 resize 800.5 900", "line 2: resize wants SIDE as a whole number from 1 to 16384, got \"800.5\""},
             Case{"at 10 screenshot shot.jpg", "line 2: screenshot wants FILE as a file name ending in .png, got \"shot.jpg\""},
             Case{"at 10 quit now", "line 2: \"quit\" takes 0 values, got 1"},
         }) {
        // parseScript knows no action names or argument types, so the bad line still parses. It is
        // load that has to refuse it.
        std::vector<ScriptAction> actions;
        std::string error;
        // The bad line comes after a good one and long after the end: it is refused all the same.
        ASSERT_TRUE(parseScript(std::string("at 1 tap 5 5\n") + c.line + "\n", actions, error)) << c.line;
        // back() is the bad line. With its time moved far ahead, a check made only when an action
        // falls due would miss it.
        actions.back().atMs = 1e9;
        EXPECT_FALSE(runner.load(actions, error)) << c.line;
        EXPECT_EQ(error, c.error);
    }
    std::vector<ScriptAction> good;
    std::string error;
    ASSERT_TRUE(parseScript("at 1 tap 5.5 -3\nat 1 tap -16384 16384\nat 2 key back\nat 3 resize 800 900\nat 4 screenshot out/a.png\n", good, error));
    EXPECT_TRUE(runner.load(good, error)) << error;
    runner.run(when, 10);
    // All five lines are due by 4, so one run at 10 executes them all, including the taps on both
    // limits.
    EXPECT_EQ(ran, 5);
}

TEST(Script, TimesMustBeFinite) {
    // 1e999 looks like an ordinary number but lies beyond the largest double, about 1.8e308, so it
    // must be refused along with inf and nan.
    for (const char* text : {"at inf quit", "at nan quit", "at 1e999 quit"}) {
        std::vector<ScriptAction> actions;
        std::string error;
        EXPECT_FALSE(parseScript(text, actions, error)) << text;
        EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
    }
}

TEST(Options, ParsesEveryFlag) {
    Options o;
    std::string error;
    ASSERT_TRUE(parseOptions({"--headless", "--stage", "768x1360", "--dpi", "320", "--platform", "android", "--seed", "7",
                              "--fps", "30", "--data-dir", "d", "--assets", "a", "--script", "s.txt", "--quit-after", "1000"},
                             o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.stageWidth, 768);
    EXPECT_EQ(o.stageHeight, 1360);
    EXPECT_EQ(o.dpi, 320);
    EXPECT_EQ(o.platform, DeviceKind::Android);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.quitAfterMs, 1000);
}

TEST(Options, RefusesBadValues) {
    // Each row breaks one rule: a missing or third side, a fraction, a side that is 0 or too
    // large, an unknown word, a number that is not finite, a flag without its value. The seed
    // 18446744073709551616 is 2^64, one more than 64 bits hold.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--stage", "540"}, {"--stage", "0x10"}, {"--stage", "540.7x960.2"}, {"--stage", "540x960x2"},
          {"--stage", "20000x960"}, {"--platform", "amiga"}, {"--fps", "0"}, {"--fps", "nan"}, {"--dpi", "-1"},
          {"--dpi", "inf"}, {"--seed", "1.5"}, {"--seed", "1e30"}, {"--seed", "-1"}, {"--seed", "nan"},
          {"--seed", "18446744073709551616"}, {"--quit-after", "nan"}, {"--quit-after", "inf"}, {"--quit-after"},
          {"--frobnicate"}}) {
        Options o;
        std::string error;
        // A flag may stand alone in its row, so args[1] is read only when it exists.
        EXPECT_FALSE(parseOptions(args, o, error)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(error.empty());
    }
}

TEST(Options, TakesTheWholeRangeOfSeeds) {
    Options o;
    std::string error;
    ASSERT_TRUE(parseOptions({"--seed", "18446744073709551615"}, o, error)) << error;
    // This is 2^64 - 1. A double has 53 bits of precision and would round it to 2^64, so the seed
    // cannot be read by way of a double.
    EXPECT_EQ(o.seed, 18446744073709551615u);
}

TEST(Options, NamedFoldersAndScriptMustBeWhatTheyAreFor) {
    waxmoor_test::TempFolder folder;
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // its path is checked.
    std::ofstream(folder / "s.txt") << "at 1 quit\n";
    std::filesystem::create_directories(folder / "assets");
    const std::string file = (folder / "s.txt").string(), dir = (folder / "assets").string();
    struct Case {
        Options options;
        const char* error;
    };
    // Builds options that differ from the defaults in just the field the lambda sets, so a refusal
    // can only come from that path.
    const auto with = [](auto set) {
        Options o;
        set(o);
        return o;
    };
    // Each path is wrong in one way: absent, a file where a folder is needed, or a folder where a
    // file is needed. The message must begin with the flag at fault.
    for (const Case& c : {
             Case{with([&](Options& o) { o.assetsDir = (folder / "missing").string(); }), "--assets: "},
             Case{with([&](Options& o) { o.assetsDir = file; }), "--assets: "},
             Case{with([&](Options& o) { o.dataDir = file; }), "--data-dir: "},
             Case{with([&](Options& o) { o.scriptFile = dir; }), "--script: "},
             Case{with([&](Options& o) { o.scriptFile = (folder / "missing.txt").string(); }), "--script: "},
         }) {
        std::string error;
        EXPECT_FALSE(checkOptionPaths(c.options, error)) << c.error;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    Options good;
    good.assetsDir = dir;
    good.dataDir = (folder / "not-yet").string();  // made on the first save
    good.scriptFile = file;
    std::string error;
    // A data folder that does not exist is accepted, unlike a missing assets folder or script,
    // which the rows above show being refused.
    EXPECT_TRUE(checkOptionPaths(good, error)) << error;
}
