/*
 * Compares the bytes menuMusicBytes() returns with MenuMusic.ogg as read from the assets folder
 * when the test runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/resources/MenuMusicResource.hpp"

namespace {

// A file that cannot be opened gives an empty vector.
std::vector<unsigned char> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MenuMusicResource, HoldsExactlyTheBytesOfTheMusicFile) {
    const std::vector<unsigned char> file = readFile(WAXMOOR_ASSETS_DIR "/sounds/MenuMusic.ogg");
    ASSERT_FALSE(file.empty());
    const auto linked = game::menuMusicBytes();
    // Sizes must match first, as std::equal takes its length from linked alone.
    ASSERT_EQ(linked.size(), file.size());
    EXPECT_TRUE(std::equal(linked.begin(), linked.end(), file.begin()));
}

}  // namespace
