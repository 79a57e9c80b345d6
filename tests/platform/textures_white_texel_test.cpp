#include "platform/textures/Texture.hpp"

#include <gtest/gtest.h>

#include <string>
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
