/*
 * Checks the pixel arithmetic that carries images between straight and premultiplied alpha. Pixels
 * are 32-bit values with alpha in the top byte, then red, green and blue. Copying to a buffer
 * multiplies colour by alpha; copying back divides it out again, but has to leave alone the pixels
 * that were not drawn on, since low alpha cannot hold their colour exactly. The table-driven tests
 * pin single values, the others check regions, whole rows and complete canvases.
 */
#include "platform/graphics/Raster.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace platform {
namespace {

TEST(Raster, IsFilledAndAnswersZeroOutside) {
    Raster raster(3, 2, 0xFF112233);
    EXPECT_FALSE(raster.empty());
    EXPECT_EQ(raster.pixels.size(), 6u);
    raster.set(2, 1, 0x80FFFFFF);
    raster.set(5, 5, 0xFFFFFFFF);  // outside: ignored
    EXPECT_EQ(raster.at(2, 1), 0x80FFFFFFu);
    EXPECT_EQ(raster.at(0, 0), 0xFF112233u);
    EXPECT_EQ(raster.at(-1, 0), 0u);
    EXPECT_EQ(raster.at(3, 0), 0u);
    // A negative side counts as empty, just as a zero side does.
    EXPECT_TRUE(Raster(-4, 3).empty());
    EXPECT_TRUE(Raster(0, 3).pixels.empty());
}

TEST(Affine, ThenAppliesTheFirstTransformFirst) {
    // (1, 1) is scaled to (2, 3) and then moved to (12, 23). The other way round it is moved to
    // (11, 21) and then scaled to (22, 63).
    const Affine scaleThenMove = Affine::scale(2, 3).then(Affine::translate(10, 20));
    EXPECT_DOUBLE_EQ(scaleThenMove.mapX(1, 1), 12);
    EXPECT_DOUBLE_EQ(scaleThenMove.mapY(1, 1), 23);
    const Affine moveThenScale = Affine::translate(10, 20).then(Affine::scale(2, 3));
    EXPECT_DOUBLE_EQ(moveThenScale.mapX(1, 1), 22);
    EXPECT_DOUBLE_EQ(moveThenScale.mapY(1, 1), 63);
    // A quarter turn followed by a move: (1, 0) goes to (0, 1), then moves.
    const Affine turn{0, 1, -1, 0, 0, 0};
    const Affine turned = turn.then(Affine::translate(5, 0));
    EXPECT_DOUBLE_EQ(turned.mapX(1, 0), 5);
    EXPECT_DOUBLE_EQ(turned.mapY(1, 0), 1);
}

struct PremultiplyCase {
    std::uint32_t straight;
    std::uint32_t premultiplied;
};

// GoogleTest finds this by argument type and uses it to name the case in its output; without it
// the raw bytes would be printed.
void PrintTo(const PremultiplyCase& c, std::ostream* out) { *out << std::hex << c.straight; }

class PremultiplyTest : public ::testing::TestWithParam<PremultiplyCase> {};

TEST_P(PremultiplyTest, ConvertsBothWays) {
    const auto [straight, premultiplied] = GetParam();
    EXPECT_EQ(premultiply(straight), premultiplied);
    const std::uint32_t back = unpremultiply(premultiplied);
    EXPECT_EQ(back >> 24, straight >> 24);
    if ((straight >> 24) == 0) return;  // colour is lost at alpha 0
    for (int shift : {16, 8, 0}) {
        const int expected = int((straight >> shift) & 0xFF), actual = int((back >> shift) & 0xFF);
        // One premultiplied step is worth 255 / alpha in straight colour: about 2 at alpha 0x80,
        // but the full range at alpha 1, where the colour is all but lost.
        EXPECT_NEAR(actual, expected, 255.0 / double(straight >> 24)) << "channel at bit " << shift;
    }
}

// Channels are rounded to the nearest value: in 0x01FF8000, 0x80 * 1 / 255 is just over a half and
// becomes 1.
INSTANTIATE_TEST_SUITE_P(Pixels, PremultiplyTest,
                         ::testing::Values(PremultiplyCase{0xFF123456, 0xFF123456}, PremultiplyCase{0x00FFFFFF, 0x00000000},
                                           PremultiplyCase{0x80FF0000, 0x80800000}, PremultiplyCase{0x40FFFFFF, 0x40404040},
                                           PremultiplyCase{0x01FF8000, 0x01010100}));

TEST(Premultiply, EveryPremultipliedColourSurvivesTheWayBack) {
    // A channel no larger than its alpha is a valid premultiplied value; going to straight alpha
    // and back must give it again, or every round trip through cairo would shift colours.
    for (std::uint32_t alpha = 1; alpha < 256; ++alpha)
        for (std::uint32_t c = 0; c <= alpha; ++c) {
            // c, alpha - c and c / 2 are at most alpha, so the pixel is valid. Example: 2 at alpha
            // 3 goes to 170 and back to 170 * 3 / 255 = 2.
            const std::uint32_t pixel = (alpha << 24) | (c << 16) | ((alpha - c) << 8) | (c / 2);
            ASSERT_EQ(premultiply(unpremultiply(pixel)), pixel) << std::hex << pixel;
        }
}

TEST(PremultipliedCopies, TouchOnlyTheRegionInsideTheRaster) {
    Raster source(4, 4, 0xFF0000FF);
    source.set(1, 1, 0x80FF0000);
    // A region hanging over the top-left corner: its first row and column lie outside.
    const RectI region{-1, -1, 3, 3};
    // Three by three pixels for the region; raster (x, y) lands at index (y + 1) * 3 + (x + 1).
    // The filler value shows which entries are not written.
    std::vector<std::uint32_t> buffer(9, 0xDEADBEEF);
    copyToPremultiplied(source, region, reinterpret_cast<unsigned char*>(buffer.data()), 3 * 4);
    EXPECT_EQ(buffer[0], 0xDEADBEEFu);
    EXPECT_EQ(buffer[4], 0xFF0000FFu);  // source (0, 0)
    EXPECT_EQ(buffer[8], 0x80800000u);  // source (1, 1), premultiplied

    buffer[4] = 0xFF00FF00;
    Raster target(4, 4, 0x00FFFFFF);
    copyFromPremultiplied(reinterpret_cast<const unsigned char*>(buffer.data()), 3 * 4, region, target);
    EXPECT_EQ(target.at(0, 0), 0xFF00FF00u);
    EXPECT_EQ(target.at(1, 1), 0x80FF0000u);
    EXPECT_EQ(target.at(2, 2), 0x00FFFFFFu);  // outside the region
}

TEST(PremultipliedCopies, LeaveUnchangedPixelsExactlyAsTheyWere) {
    // Alpha 0 loses its colour and low alpha its precision in premultiplied form; pixels that
    // come back unchanged must keep their straight value.
    Raster raster(2, 1);
    raster.set(0, 0, TRANSPARENT_WHITE);
    // Premultiplied this is 0x03030001, which divides out to 0x03FF0055, so a plain conversion
    // back would change the pixel.
    raster.set(1, 0, 0x03FA1234);
    std::vector<std::uint32_t> buffer(2);
    const RectI all{0, 0, 2, 1};
    copyToPremultiplied(raster, all, reinterpret_cast<unsigned char*>(buffer.data()), 8);
    copyFromPremultiplied(reinterpret_cast<const unsigned char*>(buffer.data()), 8, all, raster);
    EXPECT_EQ(raster.at(0, 0), TRANSPARENT_WHITE);
    EXPECT_EQ(raster.at(1, 0), 0x03FA1234u);
}

TEST(PremultipliedCopies, IntoClearedRowsSkipOnlyFullyTransparentPixels) {
    Raster source(3, 1, TRANSPARENT_WHITE);
    source.set(1, 0, 0x80FF0000);
    source.set(2, 0, 0xFF0000FF);
    std::vector<std::uint32_t> buffer(3, 0xDEADBEEF);
    // The caller must pass rows that are already zero: transparent pixels are skipped, not
    // written, as the surviving filler at index 0 shows.
    copyToClearedPremultiplied(source, {0, 0, 3, 1}, reinterpret_cast<unsigned char*>(buffer.data()), 12);
    EXPECT_EQ(buffer[0], 0xDEADBEEFu);
    EXPECT_EQ(buffer[1], 0x80800000u);
    EXPECT_EQ(buffer[2], 0xFF0000FFu);
}

struct OverCase {
    const char* name;
    std::uint32_t before, drawn, after;
};

void PrintTo(const OverCase& c, std::ostream* out) { *out << c.name; }

class CopyBackTest : public ::testing::TestWithParam<OverCase> {};

TEST_P(CopyBackTest, GivesTheStraightPixelOfWhatWasDrawn) {
    const OverCase& c = GetParam();
    Raster target(1, 1, c.before);
    copyFromPremultiplied(reinterpret_cast<const unsigned char*>(&c.drawn), 4, {0, 0, 1, 1}, target);
    EXPECT_EQ(target.at(0, 0), c.after) << std::hex << target.at(0, 0);
}

// A drawn 0 keeps a target that was already transparent but clears one that had some alpha. Where
// pixels are converted, 0x40 at alpha 0x80 gives 127.5, rounded to 0x80, and 2 at alpha 3 gives
// 170, or 0xAA.
INSTANTIATE_TEST_SUITE_P(
    Pixels, CopyBackTest,
    ::testing::Values(OverCase{"opaque over transparent", TRANSPARENT_WHITE, 0xFF102030, 0xFF102030},
                      OverCase{"opaque over opaque", 0xFFFFFFFF, 0xFF102030, 0xFF102030},
                      OverCase{"nothing over transparent keeps its colour", 0x00123456, 0x00000000, 0x00123456},
                      OverCase{"cleared over opaque", 0xFF102030, 0x00000000, 0x00000000},
                      OverCase{"cleared over translucent", 0x80102030, 0x00000000, 0x00000000},
                      OverCase{"translucent over transparent", TRANSPARENT_WHITE, 0x80400000, 0x80800000},
                      OverCase{"translucent unchanged keeps its precision", 0x03FA1234, 0x03030001, 0x03FA1234},
                      OverCase{"translucent changed", 0x03FA1234, 0x03020000, 0x03AA0000}));

TEST(PremultipliedCopies, CopyBackOfAWideRowMatchesCopyingPixelByPixel) {
    // Blocks of one kind (opaque, nothing drawn over opaque, nothing over transparent) and mixed ones.
    std::vector<std::uint32_t> drawn, before;
    for (int x = 0; x < 70; ++x) {
        const int block = x / 16;
        // Blocks 1 and 2 are undrawn; later ones cycle through alpha 0, 0x40 and 0x80 with x % 3.
        // The 70 pixels make four blocks of 16 and a rest of 6.
        drawn.push_back(block == 0 ? 0xFF000000u + std::uint32_t(x) : block == 1 || block == 2 ? 0u : 0x40100000u * (x % 3));
        before.push_back(block == 1 ? 0xFF102030u : x % 5 == 0 ? 0x80FFFFFFu : TRANSPARENT_WHITE);
    }
    Raster whole(70, 1), single(70, 1);
    whole.pixels = single.pixels = before;
    copyFromPremultiplied(reinterpret_cast<const unsigned char*>(drawn.data()), 70 * 4, {0, 0, 70, 1}, whole);
    // Copying one pixel at a time gives the reference, since a single pixel leaves no room for
    // treating blocks as a whole.
    for (int x = 0; x < 70; ++x)
        copyFromPremultiplied(reinterpret_cast<const unsigned char*>(&drawn[x]), 4, {x, 0, 1, 1}, single);
    EXPECT_EQ(whole.pixels, single.pixels);
    EXPECT_EQ(whole.at(20, 0), 0u);  // nothing drawn over opaque clears it
}

TEST(PremultipliedCanvas, TurnsStraightWithUntouchedPixelsInTheGivenColour) {
    Raster canvas = blankPremultiplied(40, 2);
    ASSERT_TRUE(canvas.premultiplied);
    EXPECT_EQ(canvas.at(39, 1), 0u);
    for (int x = 0; x < 16; ++x) canvas.set(x, 0, 0xFF102030);  // one opaque block
    canvas.set(20, 0, 0x80400000);
    canvas.set(21, 0, 0xFF00FF00);
    canvas.set(3, 1, 0x03020000);
    toStraightAlpha(canvas, TRANSPARENT_WHITE);
    EXPECT_FALSE(canvas.premultiplied);
    EXPECT_EQ(canvas.at(0, 0), 0xFF102030u);
    EXPECT_EQ(canvas.at(15, 0), 0xFF102030u);
    EXPECT_EQ(canvas.at(16, 0), TRANSPARENT_WHITE);
    EXPECT_EQ(canvas.at(20, 0), 0x80800000u);
    EXPECT_EQ(canvas.at(21, 0), 0xFF00FF00u);
    EXPECT_EQ(canvas.at(3, 1), 0x03AA0000u);
    EXPECT_EQ(canvas.at(39, 1), TRANSPARENT_WHITE);

    // A straight raster is already straight.
    toStraightAlpha(canvas, 0);
    // The premultiplied flag is already off, so the second call changes nothing; converting again
    // would turn 0x80800000 at (20, 0) into 0x80FF0000.
    EXPECT_EQ(canvas.at(39, 1), TRANSPARENT_WHITE);
    EXPECT_EQ(canvas.at(20, 0), 0x80800000u);
}

}  // namespace
}  // namespace platform
