// A run recorded in a window, in real time, under a virtual display, replays headless to the same
// trace line for line: everything real time decided is in the replay.

#include "e2e/support/HeadlessGame.hpp"
#include "e2e/support/Shell.hpp"
#include "e2e/support/TraceLines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

TEST(WindowReplay, ARealTimeWindowRunReplaysHeadlessToTheSameTrace) {
    if (e2e::exitCodeOf("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    e2e::HeadlessGame game;
    game.storeRecord({{"locale", "en"}, {"help1Showed", true}, {"help2Showed", true}, {"help3Showed", true}});
    const auto file = [&](const std::string& name) { return "'" + game.file(name).string() + "'"; };
    // Through the menu into a game and out again, with taps on the way. The run is long enough
    // for a sanitizer build, whose real-time frames come slowly, to reach the menu.
    std::ofstream(game.file("script.txt")) << "at 4000 key back\nat 4600 key back\nat 5200 tap 135 420\n"
                                              "at 5400 tap 60 200\nat 6000 tap 200 300\n";
    // The window's X11 and D-Bus libraries keep what they allocate to the end of the process,
    // which the leak checker of a sanitizer build would report as the program's own.
    const std::string window =
        "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 600x900x24' " +
        std::string(WAXMOOR_EXECUTABLE) + " --stage 270x480 --data-dir " + file("data") + " --script " +
        file("script.txt") + " --quit-after 20000 --record " + file("window.replay") + " --trace " +
        file("window.trace") + " > " + file("window-log.txt") + " 2>&1";
    const int windowRun = e2e::exitCodeOf(window);
    std::stringstream windowLog;
    windowLog << std::ifstream(game.file("window-log.txt")).rdbuf();
    // The virtual display itself did not start (a loaded machine): nothing of the program's ran.
    if (windowRun != 0 && windowLog.str().find("xvfb-run: error") != std::string::npos)
        GTEST_SKIP() << windowLog.str();
    ASSERT_EQ(windowRun, 0) << windowLog.str();

    const std::string headless = std::string(WAXMOOR_EXECUTABLE) + " --headless --replay " + file("window.replay") +
                                 " --trace " + file("headless.trace") + " > " + file("replay-log.txt") + " 2>&1";
    ASSERT_EQ(e2e::exitCodeOf(headless), 0) << std::ifstream(game.file("replay-log.txt")).rdbuf();

    const auto recorded = e2e::linesOf(game.file("window.trace"));
    const auto replayed = e2e::linesOf(game.file("headless.trace"));
    const auto reachedMenu = std::find_if(recorded.begin(), recorded.end(), [](const std::string& line) {
        return line.find("\"viewStateSwitched\"") != std::string::npos &&
               line.find("\"to\":\"menu\"") != std::string::npos;
    });
    // Both traces and the window's log, so a rare mismatch can be read from the failure alone.
    const auto both = [&] {
        std::string text = "window trace:\n";
        for (const auto& line : recorded) text += line + "\n";
        text += "headless trace:\n";
        for (const auto& line : replayed) text += line + "\n";
        return text + "window log:\n" + windowLog.str();
    };
    ASSERT_NE(reachedMenu, recorded.end()) << "the run reached the menu\n" << both();
    ASSERT_EQ(recorded.size(), replayed.size()) << both();
    for (std::size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(recorded[i], replayed[i]) << "line " << i + 1 << "\n" << both();
    // Real time: the frames were not the headless run's even steps.
    const auto header = nlohmann::json::parse(e2e::linesOf(game.file("window.replay")).front());
    EXPECT_EQ(header["realTime"], true);
}
