/*
 * Runs the built program on its demo scene as a separate process and judges it by the files it
 * leaves behind. A script taps the stage, takes a screenshot, dumps the display tree and quits.
 * The dump is then searched for element types and texts, and the decoded screenshot is probed at
 * single pixels.
 */
#include "platform/graphics/Png.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace {

// Walks the tree depth first and adds to what the caller already has. The multiset keeps
// duplicates, so that elements of one type can be counted.
void collectTypes(const nlohmann::json& node, std::multiset<std::string>& types, std::vector<std::string>& texts) {
    if (node.contains("type")) types.insert(node["type"].get<std::string>());
    if (node.contains("text")) texts.push_back(node["text"].get<std::string>());
    if (node.contains("children"))
        for (const auto& child : node["children"]) collectTypes(child, types, texts);
}

}  // namespace

TEST(DemoScene, HeadlessRunShowsEveryElementAndAnswersATap) {
    const waxmoor_test::TempFolder temp("demo");
    const fs::path& folder = temp.path();
    // The tap comes 500 ms before the dump, so the dump can show its effect as "Taps: 1". The
    // stream is a temporary that closes at the end of this statement, so the script is complete on
    // disk before the program starts.
    std::ofstream(folder / "s.txt") << "at 1000 tap 270 728\nat 1500 screenshot " << (folder / "demo.png").string()
                                    << "\nat 1500 dump-tree " << (folder / "tree.json").string() << "\nat 1600 quit\n";
    // Its records go to its own folder, never to the user's.
    const std::string command = std::string(WAXMOOR_EXECUTABLE) + " --demo --headless --stage 540x960 --data-dir " +
                                (folder / "data").string() + " --script " + (folder / "s.txt").string() + " > " +
                                (folder / "log.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::ifstream in(folder / "tree.json");
    const nlohmann::json tree = nlohmann::json::parse(in);
    std::multiset<std::string> types;
    std::vector<std::string> texts;
    collectTypes(tree["gpu"], types, texts);
    for (const char* type : {"Image", "TextField", "Button", "MovieClip", "ParticleSystem"}) EXPECT_GT(types.count(type), 0u) << type;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Taps: 1"), texts.end());
    std::multiset<std::string> classic;
    collectTypes(tree["classic"], classic, texts);
    EXPECT_EQ(classic.count("VectorImage"), 2u);

    std::string error;
    std::ifstream png(folder / "demo.png", std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    const auto shot = platform::decodePng(bytes, &error);
    ASSERT_TRUE(shot.has_value()) << error;
    ASSERT_EQ(shot->width, 540);
    // The shift picks the channel: 16 gives red and 0 gives blue. Yellow differs from cream mainly
    // in its low blue, so the glow is checked by blue alone.
    auto channel = [&](int x, int y, int shift) { return (shot->at(x, y) >> shift) & 0xFF; };
    // The glow around the big honeycomb cell is yellow where the page is cream.
    EXPECT_LT(channel(423, 162, 0), 0xB8u);
    EXPECT_LT(channel(470, 203, 0), 0xB8u);
    // The classic drawing's centre lies above the GPU layer, in its own colour.
    EXPECT_GT(channel(460, 880, 16), 0xE0u);
    EXPECT_LT(channel(460, 880, 0), 0x60u);
    // Outside the clipped window nothing of its bees shows.
    EXPECT_GT(channel(270, 300, 0), 0xC0u);
}
