/*
 * Checks PNG writing and reading through real files: pixels must survive a round trip closely, and
 * input that cannot be used must be refused with a message that names the fault. Tests that write
 * use a temporary folder; the decoding tests read prepared files from the source tree.
 */
#include "platform/files/AppFiles.hpp"
#include "platform/graphics/Png.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

const std::string FIXTURES = WAXMOOR_SOURCE_DIR "/tests/platform/fixtures";

// A file that cannot be opened reads as empty, which decodePng() then reports as empty data.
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
            // Alpha must match exactly, colours within 2: a pass through premultiplied form at
            // alpha 0x80 leaves 129 levels for 256 straight values, about 2 apart.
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

// Each fault is named: the decoder below reports all of them as "out of memory".
TEST(PngDecode, RefusesWhatIsNotAPngNamingTheFault) {
    const std::vector<unsigned char> whole = readFile(FIXTURES + "/graphics_rgb.png");
    std::vector<unsigned char> flipped = whole;
    // The chunk starts at 33 with 4 bytes of length and 4 of name, so its data begins at 41 and
    // byte 45 lies in it; the stored checksum no longer fits.
    flipped[45] ^= 0x01;  // inside the image data
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        std::string error;
    };
    // The cuts follow from the layout: 8 bytes of signature and 25 of header chunk put IDAT at 33.
    // A cut at 36 leaves no full chunk header, so the missing IEND is reported; a cut at 52 leaves
    // the 15 data bytes, which run from 41 to 55, incomplete.
    const std::vector<Case> cases = {
        {"nothing", {}, "empty PNG data"},
        {"text", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}, "not a PNG: it does not start with the PNG signature"},
        {"half", std::vector<unsigned char>(whole.begin(), whole.begin() + 36), "truncated: it ends at byte 36 before its IEND chunk"},
        {"cut in a chunk", std::vector<unsigned char>(whole.begin(), whole.begin() + 52),
         "truncated: chunk \"IDAT\" at byte 33 holds 15 bytes, but the file ends at byte 52"},
        {"flipped bit", flipped, "damaged: chunk \"IDAT\" at byte 33 fails its checksum"},
        {"damaged data", readFile(FIXTURES + "/graphics_damaged_data.png"), "damaged: its image data cannot be decoded"},
        {"huge header", readFile(FIXTURES + "/graphics_huge_header.png"),
         "its size 100000 x 100000 is out of range (1 to 8192 pixels a side)"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(decodePng(c.bytes, &error)) << c.what;
        // The whole text is compared, so a changed wording or offset in the decoder must be
        // matched here.
        EXPECT_EQ(error, c.error) << c.what;
    }
}

TEST_F(PngTest, EncodeReportsFailures) {
    std::string error;
    EXPECT_FALSE(encodePng(Raster(), path("empty.png"), &error));
    EXPECT_NE(error.find("empty"), std::string::npos);
    // A folder where the file should be.
    std::filesystem::create_directories(path("taken.png"));
    // Cleared so that the text checked below comes from the second failure.
    error.clear();
    EXPECT_FALSE(encodePng(Raster(1, 1, 0xFFFFFFFF), path("taken.png"), &error));
    EXPECT_NE(error.find("taken.png"), std::string::npos);
}

}  // namespace
}  // namespace platform
