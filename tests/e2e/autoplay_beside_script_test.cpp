// A script's touches beside the automatic player: both reach the game, and never on the same
// pointer id at once, so neither takes over a finger of the other.

#include "e2e/support/HeadlessGame.hpp"
#include "e2e/support/TraceLines.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

using namespace e2e;

namespace {

// Script fingers 1 and 2 held down, slid and lifted, again and again, while the player plays.
std::string fingersThroughout(double fromMs, double toMs) {
    std::ostringstream script;
    for (double at = fromMs; at < toMs; at += 300) {
        for (int f = 1; f <= 2; ++f) script << "at " << long(at) << " down " << f << " " << 60 * f << " 300\n";
        for (int f = 1; f <= 2; ++f) script << "at " << long(at + 100) << " move " << f << " " << 60 * f << " 340\n";
        for (int f = 1; f <= 2; ++f) script << "at " << long(at + 200) << " up " << f << " " << 60 * f << " 340\n";
    }
    return script.str();
}

}  // namespace

TEST(AutoPlayBesideScript, TheScriptsTouchesAndThePlayersNeverShareAPointerId) {
    HeadlessGame game;
    game.storeRecord(RETURNING_PLAYER);
    const std::string replay = game.file("run.replay").string();
    ASSERT_EQ(game.run(fingersThroughout(3000, 20000), 20000, "--seed 5 --autoplay 5 --record '" + replay + "'"), 0)
        << game.log();

    // Over the recorded inputs: each id goes down only while it is up.
    std::map<int, bool> down;
    int downs = 0, scriptDowns = 0;
    for (const auto& text : linesOf(replay)) {
        const auto line = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(line.is_object()) << text;
        if (!line.contains("in")) continue;
        for (const auto& input : line["in"]) {
            const std::string kind = input[0];
            if (kind != "down" && kind != "up" && kind != "cancel") continue;
            const int id = input[1];
            if (kind == "down") {
                EXPECT_FALSE(down[id]) << "a second touch went down on pointer " << id << " at " << line["t"];
                ++downs;
                // The script's fingers go down at x 60 and 120, y 300 (to a float's rounding).
                const double x = input[2], y = input[3];
                if (std::abs(y - 300) < 0.01 && (std::abs(x - 60) < 0.01 || std::abs(x - 120) < 0.01)) ++scriptDowns;
            }
            down[id] = kind == "down";
        }
    }
    // Both hands touched: the script's 57 pairs of fingers, and the player's besides.
    EXPECT_EQ(scriptDowns, 2 * 57);
    EXPECT_GT(downs - scriptDowns, 5);
}
