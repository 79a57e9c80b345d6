// A game played with the mouse in a real window under a virtual display: the menu's play button, the
// pause button, the pause pop-up's continue and menu buttons, each clicked where a headless run of
// the same stage draws it, each click waiting for what the previous one did in the trace.

#include "e2e/support/HeadlessGame.hpp"
#include "e2e/support/Journey.hpp"
#include "e2e/support/Shell.hpp"
#include "e2e/support/TraceLines.hpp"
#include "e2e/support/TreeQueries.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

using namespace e2e;

namespace {

const std::string STAGE = "540x960";

struct Click {
    std::string waitFor;  // a text of the trace that must be there before the click
    std::pair<double, double> at;
};

// A shell script that starts the program in a window, then for each click waits for its trace
// text, lets the screen's fade end and clicks; it ends when the last text is traced.
std::string driver(const std::string& program, const std::string& trace, const std::vector<Click>& clicks,
                   const std::string& last) {
    std::ostringstream out;
    out << "wait_for() {\n"
        << "  for i in $(seq 1 300); do [ \"$(grep -c -- \"$1\" '" << trace << "' 2>/dev/null)\" -ge \"$2\" ] "
        << "2>/dev/null && return 0; sleep 0.1; done; echo \"never traced: $1\"; kill $GAME; exit 3; }\n"
        << program << " &\nGAME=$!\n"
        << "W=$(timeout 30 xdotool search --sync --name Waxmoor | head -1)\n"
        << "[ -n \"$W\" ] || { echo 'no window'; kill $GAME; exit 4; }\n";
    std::map<std::string, int> seen;
    for (const Click& click : clicks) {
        out << "wait_for '" << click.waitFor << "' " << ++seen[click.waitFor] << "\nsleep 1\n"
            << "xdotool mousemove --window $W " << static_cast<int>(click.at.first) << " "
            << static_cast<int>(click.at.second) << " mousedown 1 sleep 0.1 mouseup 1\n";
    }
    out << "wait_for '" << last << "' " << ++seen[last] << "\nkill $GAME\nwait $GAME\nexit 0\n";
    return out.str();
}

}  // namespace

TEST(WindowMouse, AGameIsPlayedWithTheMouseInAWindowFromTheMenuThroughThePausePopUpAndBack) {
    if (e2e::exitCodeOf("command -v xvfb-run > /dev/null 2>&1 && command -v xdotool > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    HeadlessGame game(STAGE);
    game.storeRecord(RETURNING_PLAYER);

    // Where the buttons are: the same stage, headless.
    Journey journey(game);
    const auto play = centreOf(findTexture(journey.look()["gpu"], "PlayUpButton"));
    ASSERT_TRUE(play && journey.tap("PlayUpButton", "", 4000)) << game.log();
    const auto pause = centreOf(findTexture(journey.look()["gpu"], "PauseUpButton"));
    ASSERT_TRUE(pause && journey.tap("PauseUpButton", "", 1000)) << game.log();
    const Node* popUp = findType(journey.look()["gpu"], "PausePopUpView");
    ASSERT_NE(popUp, nullptr) << game.log();
    const auto resume = centreOf(findTexture(*popUp, "ContinueUpButton"));
    const auto menu = centreOf(findTexture(*popUp, "MenuUpButton"));
    ASSERT_TRUE(resume && menu);

    const auto file = [&](const std::string& name) { return game.file(name).string(); };
    const std::string trace = file("window.trace");
    const std::string program = "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                                std::string(WAXMOOR_EXECUTABLE) + " --stage " + STAGE + " --data-dir '" +
                                game.dataDir().string() + "' --trace '" + trace + "' --quit-after 120000";
    const std::vector<Click> clicks{
        {"\"to\":\"menu\"", *play},      {"\"gameStarted\"", *pause}, {"\"popUpOpened\"", *resume},
        {"\"gameResumed\"", *pause},     {"\"popUpOpened\"", *menu},
    };
    std::ofstream(file("mouse.sh")) << driver(program, trace, clicks, "\"to\":\"menu\"");
    // The window's X11 and D-Bus libraries keep what they allocate to the end of the process,
    // which the leak checker of a sanitizer build would report as the program's own.
    const int run = e2e::exitCodeOf("xvfb-run -a -s '-screen 0 700x1100x24' sh '" + file("mouse.sh") + "' > '" +
                          file("mouse-log.txt") + "' 2>&1");
    std::stringstream log;
    log << std::ifstream(file("mouse-log.txt")).rdbuf();
    if (run != 0 && log.str().find("xvfb-run: error") != std::string::npos) GTEST_SKIP() << log.str();
    ASSERT_EQ(run, 0) << log.str();

    std::vector<std::string> path;
    for (const auto& text : linesOf(trace)) {
        const auto line = nlohmann::json::parse(text, nullptr, false);
        if (!line.is_object()) continue;
        const std::string event = line.value("event", "");
        if (event == "viewStateSwitched" || event == "popUpOpened") path.push_back(event + " " + line.value("to", ""));
        if (event == "popUpClosed") path.push_back(event + " " + line.value("name", ""));
        if (event == "gameStarted" || event == "gameResumed") path.push_back(event);
    }
    EXPECT_EQ(path, (std::vector<std::string>{"viewStateSwitched menu", "viewStateSwitched game", "gameStarted",
                                              "popUpOpened pause", "gameResumed", "popUpClosed pause",
                                              "popUpOpened pause", "viewStateSwitched menu", "gameResumed",
                                              "popUpClosed pause"}))
        << log.str();
}
