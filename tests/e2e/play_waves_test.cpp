// A long game through the real program, played by the automatic player into wave 11: every enemy
// kind comes onto the field, drawn at its size and where its kind belongs. A seeded game is the
// same game every time, so a first run only traces when each kind first comes, and a second run of
// the same seed dumps the tree at those moments alone.

#include "e2e/support/HeadlessGame.hpp"
#include "e2e/support/TraceLines.hpp"
#include "e2e/support/TreeQueries.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace e2e;

namespace {

constexpr double STAGE_WIDTH = 360;
constexpr double STAGE_HEIGHT = 640;
constexpr double DESIGN_HEIGHT = 1360;
// Design units to the stage's pixels: the meadow fills the stage's height.
constexpr double SCALE = STAGE_HEIGHT / DESIGN_HEIGHT;
// Wave 11's spawning begins 340 s into a game; its second flying bugs come within seconds.
constexpr double INTO_WAVE_ELEVEN_MS = 360000;
// A look this long after a kind's first entry finds it placed and walking, before the player's
// fastest reaction.
constexpr double LOOK_AFTER_MS = 100;
// The line the spiders drop from, in design units from the top of the meadow.
constexpr double SPIDER_LINE = 620;
// The automatic player's options: its best skill, thirty frames a second.
const std::string BEST_PLAYER = "--seed 7 --fps 30 --autoplay 5";

struct KindLook {
    std::string type;  // its class in a tree dump
    bool onGround;     // under the hive and tilted; otherwise above it, upright
    double width;      // the picture's design size
    double height;
};

// By the kind the trace names.
const std::map<std::string, KindLook> KINDS = {
    {"bug1", {"Bug1View", true, 58, 39.25}},
    {"bug2", {"Bug2View", true, 63.75, 43.75}},
    {"caterpillar", {"CaterpillarView", true, 60, 24.667}},
    {"boss1", {"Boss1View", true, 70, 95}},
    {"flyBug1", {"FlyBug1View", false, 50, 50}},
    {"flyBug2", {"FlyBug2View", false, 81.25, 74.25}},
    {"spider1", {"Spider1View", false, 50, 35}},
    {"spider2", {"Spider2View", false, 60, 60}},
    {"boss2", {"Boss2View", false, 100, 140}},
};

const KindLook* kindOfType(const std::string& type) {
    for (const auto& [kind, look] : KINDS)
        if (look.type == type) return &look;
    return nullptr;
}

// The picture's size on the stage, tilted by `degrees`.
std::pair<double, double> shownSize(const KindLook& kind, double degrees) {
    const double angle = degrees * M_PI / 180;
    const double w = kind.width * SCALE, h = kind.height * SCALE;
    return {w * std::cos(angle) + h * std::sin(angle), w * std::sin(angle) + h * std::cos(angle)};
}

int waveShown(const Node& gameView) {
    int wave = -1;
    findFirst(gameView, [&](const Node& node) {
        const std::string text = node.value("text", "");
        if (text.rfind("WAVE ", 0) != 0) return false;
        wave = std::stoi(text.substr(5));
        return true;
    });
    return wave;
}

std::vector<std::string> spawnLines(const std::filesystem::path& trace, double untilMs) {
    std::vector<std::string> out;
    for (const auto& line : traceEvents(trace, "enemySpawned"))
        if (line["ms"].get<double>() <= untilMs) out.push_back(line.dump());
    return out;
}

class PlayedToWaveEleven : public ::testing::Test {
protected:
    std::string traced(const char* name) const { return "--trace '" + game.file(name).string() + "' "; }

    // Checks every enemy one dump shows.
    void lookAt(const Node& screen, const std::string& when) {
        const std::vector<std::string> children = childTypes(&screen);
        const auto hive = std::find(children.begin(), children.end(), "HiveView");
        ASSERT_NE(hive, children.end()) << when;
        const auto hiveIndex = hive - children.begin();
        for (std::size_t index = 0; index < children.size(); ++index) {
            const KindLook* kind = kindOfType(children[index]);
            if (!kind) continue;
            kindsSeen.insert(kind->type);
            const bool underHive = static_cast<std::ptrdiff_t>(index) < hiveIndex;
            EXPECT_EQ(underHive, kind->onGround) << kind->type << (kind->onGround ? " above" : " under")
                                                 << " the hive " << when;
            lookAtEnemy(screen["children"][index], *kind, when);
        }
    }
    void lookAtEnemy(const Node& enemy, const KindLook& kind, const std::string& when) {
        const Node* picture = findType(enemy, "FrameAnimation");
        ASSERT_NE(picture, nullptr) << kind.type << " " << when;
        const auto [width, height] = shownSize(kind, kind.onGround ? 15 : 0);
        EXPECT_NEAR(picture->value("height", 0.0), height, 1.5) << kind.type << " " << when;
        // The second boss narrows while it turns about.
        if (kind.type != "Boss2View") {
            EXPECT_NEAR(picture->value("width", 0.0), width, 1.5) << kind.type << " " << when;
        }
        if (kind.type.rfind("Spider", 0) == 0) lookAtThread(enemy, when);
    }
    // The thread hangs from the line the spiders drop from down to the spider's centre.
    void lookAtThread(const Node& spider, const std::string& when) {
        const Node& thread = spider["children"][1];
        ASSERT_EQ(thread.value("type", ""), "Quad") << when;
        const Node& bounds = thread["bounds"];
        if (bounds.value("height", 0.0) <= 0) return;  // cut, or just come
        ++threadsSeen;
        const double lineY = STAGE_HEIGHT - (DESIGN_HEIGHT - SPIDER_LINE) * SCALE;
        EXPECT_NEAR(bounds.value("y", 0.0), lineY, 1) << when;
        EXPECT_NEAR(bounds.value("y", 0.0) + bounds.value("height", 0.0), spider.value("y", 0.0), 1.5) << when;
        EXPECT_NEAR(bounds.value("x", 0.0), spider.value("x", 0.0), 1) << when;
    }

    HeadlessGame game{"360x640"};
    std::set<std::string> kindsSeen;
    int threadsSeen = 0;
};

}  // namespace

TEST_F(PlayedToWaveEleven, EveryKindComesOnTheFieldWhereItsKindBelongs) {
    game.storeRecord(RETURNING_PLAYER);
    ASSERT_EQ(game.run("", INTO_WAVE_ELEVEN_MS, BEST_PLAYER + " " + traced("first.trace")), 0) << game.log();
    const auto started = traceEvents(game.file("first.trace"), "gameStarted");
    ASSERT_EQ(started.size(), 1u) << "one game, never lost";
    ASSERT_TRUE(traceEvents(game.file("first.trace"), "gameOver").empty()) << game.log();

    // The first entry of each kind.
    std::map<std::string, double> firstEntry;
    for (const auto& line : traceEvents(game.file("first.trace"), "enemySpawned")) {
        const std::string kind = line.value("kind", "");
        ASSERT_TRUE(KINDS.count(kind)) << kind;
        firstEntry.emplace(kind, line["ms"].get<double>());
        if (kind == "flyBug2") {
            EXPECT_GE(line.value("wave", 0), 11);
        }
    }
    ASSERT_EQ(firstEntry.size(), KINDS.size()) << "every kind came by wave 11";

    std::string script;
    double lastLook = 0;
    for (const auto& [kind, ms] : firstEntry) {
        const double at = ms + LOOK_AFTER_MS;
        script += "at " + std::to_string(static_cast<long>(at)) + " dump-tree " + game.file(kind + ".json").string() + "\n";
        lastLook = std::max(lastLook, at);
    }
    ASSERT_EQ(game.run(script, lastLook + 50, BEST_PLAYER + " " + traced("second.trace")), 0) << game.log();
    EXPECT_EQ(spawnLines(game.file("second.trace"), lastLook), spawnLines(game.file("first.trace"), lastLook))
        << "the same seed plays the same game";

    for (const auto& [kind, ms] : firstEntry) {
        const Node dump = game.tree(kind + ".json");
        const Node* screen = findType(dump["gpu"], "GameView");
        ASSERT_NE(screen, nullptr) << kind << ": no game";
        EXPECT_NE(findType(*screen, KINDS.at(kind).type), nullptr) << kind << " is on the field";
        lookAt(*screen, "after the first " + kind);
        if (kind == "flyBug2") {
            EXPECT_GE(waveShown(*screen), 11);
        }
    }
    std::set<std::string> everyKind;
    for (const auto& [kind, look] : KINDS) everyKind.insert(look.type);
    EXPECT_EQ(kindsSeen, everyKind);
    EXPECT_GT(threadsSeen, 0);
}
