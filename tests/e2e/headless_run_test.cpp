/*
 * Drives the executable headless with short action scripts and judges it by what it leaves behind:
 * the exit code, the log, PNG screenshots and JSON tree dumps. The fixture writes the script,
 * waits for the program to end, and only then are the files read. A second run within one test
 * uses the same folder, so it replaces the script and the log. The tests tell apart 0 for a good
 * run, 1 for a capture that could not be written and 2 for a wrong option or script.
 */
#include "support/TempFolder.hpp"

#include "e2e/support/PngFile.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using e2e::readPng;

namespace {

// A file that cannot be opened reads as empty text, so a missing dump shows up as a failed parse.
std::string readText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The script example of the README, as a reader would copy it.
std::string readmeScript() {
    std::istringstream readme(readText(fs::path(WAXMOOR_SOURCE_DIR) / "README.md"));
    std::string script;
    // Takes each README line that starts with four spaces and "at ", and cuts the indentation: "
    // at 100 quit" becomes "at 100 quit". Another indented line of that form anywhere in the
    // README would join the script too.
    for (std::string line; std::getline(readme, line);)
        if (line.rfind("    at ", 0) == 0) script += line.substr(4) + "\n";
    return script;
}

// The shift picks the channel: 24 alpha, 16 red, 8 green, 0 blue. For 0xFFC03020 a shift of 8
// gives 0x30.
std::uint8_t channel(std::uint32_t argb, int shift) { return static_cast<std::uint8_t>((argb >> shift) & 0xFF); }

// Runs the game in its own folder, with its records kept there too.
struct HeadlessRun : ::testing::Test {
    int run(const std::string& args, const std::string& script) {
        // The temporary stream closes at the end of this statement, so the script is on disk
        // before the program starts.
        std::ofstream(folder / "script.txt") << script;
        const std::string command = "cd " + folder.string() + " && " + WAXMOOR_EXECUTABLE +
                                    " --headless --data-dir data --script script.txt " + args + " > log.txt 2>&1";
        const int status = std::system(command.c_str());
        // std::system answers a wait status, which has to be unpacked to get the exit code.
        // Without a normal exit the answer is -1, which equals none of the codes the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string log() const { return readText(folder / "log.txt"); }

    waxmoor_test::TempFolder temp{"e2e"};
    // Must stay below temp: members are initialised in the order of declaration, and this one
    // reads the path of the other.
    fs::path folder = temp.path();
};

}  // namespace

TEST_F(HeadlessRun, ScreenshotHasTheStageSizeAndResizeChangesIt) {
    ASSERT_EQ(run("--stage 540x960 --quit-after 1000",
                  "at 100 screenshot shots/first.png\nat 200 resize 800 900\nat 300 screenshot second.png\n"),
              0)
        << log();
    // Nothing here creates the shots folder, so the program has to make it for the capture.
    const auto first = readPng(folder / "shots/first.png"), second = readPng(folder / "second.png");
    ASSERT_TRUE(first && second) << log();
    EXPECT_EQ(std::make_pair(first->width, first->height), std::make_pair(540, 960));
    EXPECT_EQ(std::make_pair(second->width, second->height), std::make_pair(800, 900));
}

TEST_F(HeadlessRun, QuitActionEndsTheRunBeforeLaterActions) {
    // The time limit is far off, so only the quit at 50 can keep the action at 500 from running.
    ASSERT_EQ(run("--quit-after 100000", "at 50 quit\nat 500 screenshot late.png\n"), 0) << log();
    EXPECT_FALSE(fs::exists(folder / "late.png"));
}

TEST_F(HeadlessRun, TheReadmeScriptRunsAsWrittenInAPlainRun) {
    const std::string script = readmeScript();
    // Without this check, a README whose example lost its indentation would hand over an empty
    // script.
    ASSERT_NE(script.find("dump-tree"), std::string::npos) << script;
    ASSERT_EQ(run("--stage 540x960 --quit-after 12000", script), 0) << log();
    EXPECT_EQ(log().find("error"), std::string::npos) << log();
    const auto shot = readPng(folder / "out/menu.png");
    ASSERT_TRUE(shot) << log();
    // The run starts at 540x960, so this size comes from the README's own script; a change to the
    // example has to be followed here.
    EXPECT_EQ(std::make_pair(shot->width, shot->height), std::make_pair(800, 900));
    // The game's screens are drawn: far more than one colour.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < shot->height; y += 10)
        for (int x = 0; x < shot->width; x += 10) colours.insert(shot->at(x, y));
    EXPECT_GT(colours.size(), 50u);
    const auto tree = nlohmann::json::parse(readText(folder / "out/menu.json"), nullptr, false);
    ASSERT_TRUE(tree.is_object()) << readText(folder / "out/menu.json");
    EXPECT_EQ(tree["gpu"]["type"], "Stage");
    EXPECT_FALSE(tree["gpu"]["children"].empty());
    EXPECT_EQ(tree["classic"]["type"], "Stage");
}

TEST_F(HeadlessRun, TheReadmeScriptRunsAsWrittenWithTheDemo) {
    ASSERT_EQ(run("--demo --stage 540x960 --quit-after 12000", readmeScript()), 0) << log();
    EXPECT_EQ(log().find("error"), std::string::npos) << log();
    const auto shot = readPng(folder / "out/menu.png");
    ASSERT_TRUE(shot) << log();
    ASSERT_EQ(std::make_pair(shot->width, shot->height), std::make_pair(800, 900));
    // After the resize and the loss of the context the GPU layer is drawn again: the title's
    // red letters on the cream page, and the classic band across the bottom.
    int red = 0;
    // A pixel counts as red with much red and little green: 0xFFD03020 does, while a cream
    // 0xFFF8F0E0 fails on its green of 0xF0. The area holds 60 x 500 pixels, of which more than
    // 200 must count.
    for (int y = 20; y < 80; ++y)
        for (int x = 20; x < 520; ++x)
            red += channel(shot->at(x, y), 16) > 0xA0 && channel(shot->at(x, y), 8) < 0x70 ? 1 : 0;
    EXPECT_GT(red, 200);
    EXPECT_GT(channel(shot->at(700, 300), 16), 0xF0);  // the page beyond the scene
    EXPECT_LT(channel(shot->at(300, 880), 16), 0x80);
    const auto tree = nlohmann::json::parse(readText(folder / "out/menu.json"), nullptr, false);
    ASSERT_TRUE(tree.is_object());
    EXPECT_TRUE(tree["gpu"].is_object());
}

TEST_F(HeadlessRun, AScriptIsCheckedWholeWhenItLoads) {
    struct Case {
        const char* line;
        const char* error;
    };
    for (const Case& c : {Case{"at 5000 fly away", "script.txt: line 2: unknown action \"fly\""},
                          Case{"at 5000 tap 1", "script.txt: line 2: \"tap X Y\" takes 2 values, got 1"},
                          Case{"at 5000 tap x y", "script.txt: line 2: tap wants X as a number"},
                          Case{"at 5000 key home", "script.txt: line 2: key wants KEY as \"back\""},
                          Case{"at 5000 resize 0 0", "script.txt: line 2: resize wants SIDE"},
                          Case{"at 5000 screenshot shot.bmp", "script.txt: line 2: screenshot wants FILE"}}) {
        // The run would end long before the bad line comes due.
        EXPECT_EQ(run("--quit-after 100", std::string("at 10 tap 1 2\n") + c.line + "\n"), 2) << c.line;
        EXPECT_NE(log().find(c.error), std::string::npos) << log();
    }
}

TEST_F(HeadlessRun, ACaptureThatCannotBeWrittenFailsTheRun) {
    // A regular file in the folder's place makes the path impossible whatever the user's
    // permissions are. The script itself is valid, hence exit code 1 and not 2.
    std::ofstream(folder / "blocker") << "a file where a folder should be";
    for (const char* line : {"at 100 screenshot blocker/shot.png", "at 100 dump-tree blocker/tree.json"}) {
        EXPECT_EQ(run("--quit-after 1000", std::string(line) + "\n"), 1) << line;
        EXPECT_NE(log().find("Cannot write the"), std::string::npos) << log();
    }
}

TEST_F(HeadlessRun, OptionsNamingTheWrongThingEndTheProgramWithOneLine) {
    std::ofstream(folder / "file") << "not a folder";
    fs::create_directories(folder / "folder");
    for (const char* options : {"--assets missing", "--data-dir file", "--script folder", "--seed 1.5",
                                       "--quit-after nan", "--stage 540.7x960.2"}) {
        // Builds its own command because run() adds a data folder and a script, which would stand
        // beside the very options tried here.
        const std::string command =
            "cd " + folder.string() + " && " + WAXMOOR_EXECUTABLE + " --headless " + options + " > log.txt 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << options;
        // Searching backwards from position 0 can only match at the start, so the log has to begin
        // with the program's name.
        EXPECT_EQ(log().rfind("waxmoor: ", 0), 0u) << options << ": " << log();
    }
}

TEST_F(HeadlessRun, BadOptionPointsToTheUsage) {
    EXPECT_EQ(run("--stage nonsense", ""), 2);
    EXPECT_NE(log().find("try --help"), std::string::npos) << log();
    EXPECT_EQ(log().find("Usage: waxmoor"), std::string::npos) << log();
}

TEST_F(HeadlessRun, AScreenshotIsTheSameWhetherEveryFrameIsDrawnOrOnlyItsOwn) {
    // After a resize and a lost context, with a pop-up's glow and the menu's clipped list drawn.
    const std::string script = "at 2000 resize 400 700\nat 2500 context-loss\nat 4000 key back\n"
                               "at 4600 screenshot shot.png\n";
    ASSERT_EQ(run("--stage 360x640 --seed 3 --quit-after 4700", script), 0) << log();
    // The second run writes shot.png again, so the first picture is moved away before it.
    fs::rename(folder / "shot.png", folder / "only.png");
    ASSERT_EQ(run("--stage 360x640 --seed 3 --quit-after 4700 --rasterize-all", script), 0) << log();
    const auto only = readPng(folder / "only.png"), every = readPng(folder / "shot.png");
    ASSERT_TRUE(only && every) << log();
    ASSERT_EQ(std::make_pair(only->width, only->height), std::make_pair(400, 700));
    int differing = 0;
    for (std::size_t i = 0; i < only->pixels.size(); ++i) differing += only->pixels[i] != every->pixels[i] ? 1 : 0;
    // Both runs share seed, stage and script, so not a single pixel may differ.
    EXPECT_EQ(differing, 0);
    std::set<std::uint32_t> colours(only->pixels.begin(), only->pixels.end());
    EXPECT_GT(colours.size(), 50u) << "the screens are drawn, not a plain frame";
}
