/*
 * Drives a HeadlessBackend wrapped around a RecordingBackend and reads the recorder to see which
 * calls came through. Drawing starts switched off, so a draw only raises the skipped count until
 * setRasterizing(true). Textures, clips and loss reports are checked while it is still off.
 */
#include "platform/render/HeadlessBackend.hpp"
#include "platform/render/RecordingBackend.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

// GoogleTest builds a new fixture for each test, so recorded draws and the skipped count start
// from zero.
struct HeadlessFrames : ::testing::Test {
    void drawOne(TextureHandle texture = 0) {
        const std::vector<Vertex> vertices(3);
        headless.drawTriangles(texture, BlendMode::Normal, vertices, {0, 1, 2});
    }

    // Has to stay above headless: members are initialised in declaration order, and headless is
    // constructed from this pointer.
    std::shared_ptr<RecordingBackend> pixels = std::make_shared<RecordingBackend>();
    HeadlessBackend headless{pixels};
};

}  // namespace

TEST_F(HeadlessFrames, TexturesAlwaysGetStorageSoAnyFrameCanBeDrawn) {
    const TextureHandle texture = headless.createTexture(4, 4);
    ASSERT_NE(texture, 0u);
    EXPECT_TRUE(headless.uploadTexture(texture, std::vector<std::uint32_t>(16, 0xFFFFFFFFu).data()));
    EXPECT_EQ(pixels->liveTextures(), 1u);
    headless.destroyTexture(texture);
    EXPECT_EQ(pixels->liveTextures(), 0u);
}

TEST_F(HeadlessFrames, TrianglesReachThePixelsOnlyWhileRasterizing) {
    drawOne();
    drawOne();
    EXPECT_TRUE(pixels->draws().empty());
    EXPECT_EQ(headless.skippedDraws(), 2u);

    headless.setRasterizing(true);
    drawOne(7);
    ASSERT_EQ(pixels->draws().size(), 1u);
    EXPECT_EQ(pixels->draws()[0].texture, 7u);
    // The draw that came through leaves the count at the 2 from before.
    EXPECT_EQ(headless.skippedDraws(), 2u);
}

TEST_F(HeadlessFrames, TheClipSetWhileSkippingHoldsForTheFirstDrawnTriangles) {
    const ClipRect clip{10, 20, 30, 40};
    headless.setClip(clip);
    drawOne();
    headless.setRasterizing(true);
    drawOne();
    ASSERT_EQ(pixels->draws().size(), 1u);
    EXPECT_EQ(pixels->draws()[0].clip, clip);
}

TEST_F(HeadlessFrames, OffscreenDrawingsAreAlwaysDrawnAndLeaveTheFrameAsItWas) {
    headless.setClip(ClipRect{1, 2, 3, 4});
    // The callback clears the clip and draws with rasterizing off; afterwards the switch and the
    // clip must be as they were.
    const auto image = headless.drawOffscreen(2, 2, [&] {
        headless.setClip(std::nullopt);
        drawOne();
    });
    EXPECT_EQ(image.size(), 4u);
    EXPECT_EQ(pixels->draws().size(), 1u) << "the glow's pixels are kept, so they are drawn";
    EXPECT_FALSE(headless.rasterizing());
    headless.setRasterizing(true);
    drawOne();
    ASSERT_EQ(pixels->draws().size(), 2u);
    EXPECT_EQ(pixels->draws()[1].clip, (ClipRect{1, 2, 3, 4}));
}

TEST_F(HeadlessFrames, ALossOfTheWrappedBackendsTexturesIsReported) {
    // The offscreen image's renderer is replaced on a resize: every texture is gone.
    struct LosingBackend : RecordingBackend {
        void lose() { reportLoss(); }
    };
    auto losing = std::make_shared<LosingBackend>();
    HeadlessBackend backend(losing);
    int losses = 0;
    backend.setLossHandler([&] { ++losses; });
    // Raised on the wrapped backend while the handler sits on the wrapper, so the count rises only
    // if the wrapper passes it on.
    losing->lose();
    EXPECT_EQ(losses, 1);
}
