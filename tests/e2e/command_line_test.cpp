/*
 * Runs the built executable through a shell with different options and checks what someone at a
 * terminal gets back: the exit code and the printed text. The fixture gives each test a folder of
 * its own to start in, so relative names such as missing.txt are looked up there. Answers like the
 * version exit with 0, a wrong option with 2 and a single line.
 */
#include "e2e/support/Shell.hpp"
#include "support/TempFolder.hpp"

#include "Version.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

struct CommandLine : ::testing::Test {
    // The environment text lands between the cd and the executable, so a prefix such as "env -u
    // DISPLAY" applies to this one command. The arguments are pasted unquoted, for the shell to
    // split at the spaces.
    e2e::Outcome game(const std::string& args, const std::string& environment = "") {
        return e2e::runShell("cd " + e2e::quoted(temp.path()) + " && " + environment + " " +
                                 e2e::quoted(WAXMOOR_EXECUTABLE) + " " + args,
                             temp / "out.txt");
    }
    waxmoor_test::TempFolder temp{"command-line"};
};

// Counts newlines, not text: "a\n" gives 1, but "a" without its newline gives 0.
long lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

}  // namespace

TEST_F(CommandLine, VersionIsTheProjectsAndEndsTheProgram) {
    // The whole string has to match: 1.2.3 passes, 1.2 does not.
    ASSERT_TRUE(std::regex_match(build_settings::VERSION, std::regex(R"(\d+\.\d+\.\d+)"))) << build_settings::VERSION;
    // Given with other options, it still only answers.
    const auto outcome = game("--version --script missing.txt");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_EQ(outcome.output, std::string("waxmoor ") + build_settings::VERSION + "\n");
}

TEST_F(CommandLine, HelpListsTheOptions) {
    const auto outcome = game("--help");
    EXPECT_EQ(outcome.exitCode, 0);
    for (const char* option : {"--headless", "--version", "--help", "--stage"})
        EXPECT_NE(outcome.output.find(option), std::string::npos) << option;
}

TEST_F(CommandLine, AnOptionErrorIsOneLineThatPointsToHelp) {
    for (const char* args : {"--frobnicate", "--stage 12", "--fps", "--assets no-such-folder", "--script no-such.txt"}) {
        const auto outcome = game(args);
        EXPECT_EQ(outcome.exitCode, 2) << args;
        EXPECT_EQ(lineCount(outcome.output), 1) << args << ":\n" << outcome.output;
        EXPECT_NE(outcome.output.find("try --help"), std::string::npos) << outcome.output;
        EXPECT_EQ(outcome.output.find("Usage"), std::string::npos) << outcome.output;
    }
}

TEST_F(CommandLine, WithoutADisplayItSaysSoInOneLineAndSuggestsHeadless) {
    // Neither X11 nor Wayland: no display name, and a runtime folder without a Wayland socket.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=" +
                                  e2e::quoted(temp.path()) + " SDL_AUDIODRIVER=dummy";
    const auto outcome = game("--data-dir data --quit-after 0", noDisplay);
    EXPECT_NE(outcome.exitCode, 0) << outcome.output;
    EXPECT_EQ(lineCount(outcome.output), 1) << outcome.output;
    EXPECT_NE(outcome.output.find("--headless"), std::string::npos) << outcome.output;
}
