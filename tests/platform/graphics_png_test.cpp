#include "platform/files/AppFiles.hpp"
#include "platform/graphics/Png.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

const std::string FIXTURES = WAXMOOR_SOURCE_DIR "/tests/platform/fixtures";

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PngTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    waxmoor_test::TempFolder folder_{"png"};
};

TEST_F(PngTest, RoundTripKeepsOpaqueAndTranslucentPixels) {
    Raster raster(3, 2, 0xFF000000);
    raster.set(0, 0, 0xFF102030);
    raster.set(1, 0, 0x80FF4000);
    raster.set(2, 0, 0x00000000);
    raster.set(0, 1, 0xFFFFFFFF);
    raster.set(1, 1, 0xC00080FF);
    std::string error;
    ASSERT_TRUE(encodePng(raster, path("sub/round.png"), &error)) << error;  // the folder is made
    const auto decoded = decodePng(readFile(path("sub/round.png")), &error);
    ASSERT_TRUE(decoded) << error;
    ASSERT_EQ(decoded->width, 3);
    ASSERT_EQ(decoded->height, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const std::uint32_t expected = raster.at(x, y), actual = decoded->at(x, y);
            EXPECT_EQ(actual >> 24, expected >> 24) << x << "," << y;
            for (int shift : {16, 8, 0})
                EXPECT_NEAR(int((actual >> shift) & 0xFF), int((expected >> shift) & 0xFF), 2) << x << "," << y;
        }
    }
}

TEST(PngDecode, ReadsFilesWithoutAlphaAsOpaque) {
    std::string error;
    const auto rgb = decodePng(readFile(FIXTURES + "/graphics_rgb.png"), &error);
    ASSERT_TRUE(rgb) << error;
    EXPECT_EQ(rgb->at(0, 0), 0xFFFF0000u);
    EXPECT_EQ(rgb->at(1, 0), 0xFF0080FFu);
    const auto gray = decodePng(readFile(FIXTURES + "/graphics_gray.png"), &error);
    ASSERT_TRUE(gray) << error;
    EXPECT_EQ(gray->at(1, 0), 0xFF404040u);
}

TEST(PngDecode, RefusesWhatIsNotAPng) {
    const std::vector<unsigned char> whole = readFile(FIXTURES + "/graphics_rgb.png");
    const std::vector<std::vector<unsigned char>> cases = {
        {},
        {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'},
        std::vector<unsigned char>(whole.begin(), whole.begin() + long(whole.size() / 2)),
    };
    for (const auto& bytes : cases) {
        std::string error;
        EXPECT_FALSE(decodePng(bytes, &error)) << bytes.size();
        EXPECT_FALSE(error.empty()) << bytes.size();
    }
}

TEST_F(PngTest, EncodeReportsFailures) {
    std::string error;
    EXPECT_FALSE(encodePng(Raster(), path("empty.png"), &error));
    EXPECT_NE(error.find("empty"), std::string::npos);
    // A folder where the file should be.
    std::filesystem::create_directories(path("taken.png"));
    error.clear();
    EXPECT_FALSE(encodePng(Raster(1, 1, 0xFFFFFFFF), path("taken.png"), &error));
    EXPECT_NE(error.find("taken.png"), std::string::npos);
}

}  // namespace
}  // namespace platform
