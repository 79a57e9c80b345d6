// A help overlay is answered only by touches made after it was drawn. The quick automatic player
// taps bugs as it sees them; at this seed two of its taps meant for a flying bug reach the game in
// the very frame that bug's help 3 comes up, unseen.

#include "e2e/support/HeadlessGame.hpp"
#include "e2e/support/TraceLines.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace e2e;

namespace {

// Past the first flying bug's help.
constexpr double PLAYED_MS = 80000;

TEST(HelpOverlays, AreAnsweredInALaterFrameThanTheyCameUpIn) {
    HeadlessGame game;
    const auto trace = game.file("trace.jsonl");
    ASSERT_EQ(game.run("", PLAYED_MS, "--seed 4 --autoplay 5 --trace '" + trace.string() + "'"), 0) << game.log();
    std::map<int, long> shownIn;
    for (const auto& line : traceEvents(trace, "helpShown")) shownIn.emplace(line["help"], line["frame"]);
    ASSERT_TRUE(shownIn.count(3)) << "the run shows help 3";
    const auto dismissals = traceEvents(trace, "helpDismissed");
    ASSERT_FALSE(dismissals.empty());
    for (const auto& line : dismissals) {
        const int help = line["help"];
        ASSERT_TRUE(shownIn.count(help)) << help;
        EXPECT_GT(line["frame"].get<long>(), shownIn[help]) << "help " << help << " was answered unseen";
    }
}

}  // namespace
