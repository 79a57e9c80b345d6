#include "platform/textures/Texture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// A picture drawn as rows of characters: 'W' opaque white, 'w' half-transparent white, '.' black.
struct Picture {
    explicit Picture(const std::vector<std::string>& rows) : width(int(rows[0].size())), height(int(rows.size())) {
        for (const auto& row : rows)
            for (char c : row) pixels.push_back(c == 'W' ? 0xFFFFFFFF : c == 'w' ? 0x80FFFFFF : 0xFF000000);
    }
    PixelData data() const { return {width, height, pixels.data()}; }
    int width, height;
    std::vector<std::uint32_t> pixels;
};

}  // namespace

TEST(WhiteTexel, IsTheCentreOfTheFirstWhiteBlock) {
    const Picture picture({"......", ".WWW..", ".WWWW.", ".WWWW.", "......"});
    const auto uv = findWhiteTexel(picture.data());
    ASSERT_TRUE(uv.has_value());
    EXPECT_FLOAT_EQ(uv->u, 2.5f / 6);
    EXPECT_FLOAT_EQ(uv->v, 2.5f / 5);
}

TEST(WhiteTexel, NeedsOpaqueWhiteAllAround) {
    const std::vector<std::vector<std::string>> without = {
        {"WWW", "WWW"},                  // no pixel with neighbours on every side
        {"WW.W", "WWWW", "WWWW"},        // a dark pixel next to every candidate
        {"WWW", "WwW", "WWW"},           // the centre is not opaque
        {"W"},
    };
    for (const auto& rows : without) {
        SCOPED_TRACE(rows[0]);
        EXPECT_FALSE(findWhiteTexel(Picture(rows).data()).has_value());
    }
    EXPECT_FALSE(findWhiteTexel({}).has_value());
}

TEST(WhiteTexel, FindsTheSameTexelAsACheckOfEveryPixel) {
    // Pictures where white blocks of every width and offset start at every column, so a scan that
    // skips pixels would show the block it misses.
    const auto everyPixel = [](const Picture& picture) -> std::optional<std::pair<int, int>> {
        const auto white = [&](int x, int y) { return picture.pixels[std::size_t(y * picture.width + x)] == 0xFFFFFFFF; };
        for (int y = 1; y + 1 < picture.height; ++y)
            for (int x = 1; x + 1 < picture.width; ++x) {
                bool all = true;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) all = all && white(x + dx, y + dy);
                if (all) return std::pair{x, y};
            }
        return std::nullopt;
    };
    for (int width = 3; width <= 11; ++width)
        for (int start = 0; start + 3 <= width; ++start)
            for (int run = 3; start + run <= width; ++run)
                for (int gapRow = 0; gapRow < 2; ++gapRow) {
                    std::vector<std::string> rows(4, std::string(std::size_t(width), '.'));
                    for (int y = gapRow; y < gapRow + 3; ++y)
                        for (int x = start; x < start + run; ++x) rows[std::size_t(y)][std::size_t(x)] = 'W';
                    rows[0][0] = 'W';  // a lone white pixel before the block
                    const Picture picture(rows);
                    SCOPED_TRACE(rows[0] + "/" + rows[1] + "/" + rows[2] + "/" + rows[3]);
                    const auto expected = everyPixel(picture);
                    const auto found = findWhiteTexel(picture.data());
                    ASSERT_EQ(found.has_value(), expected.has_value());
                    if (!expected) continue;
                    EXPECT_FLOAT_EQ(found->u, float((expected->first + 0.5) / width));
                    EXPECT_FLOAT_EQ(found->v, float((expected->second + 0.5) / 4));
                }
}
