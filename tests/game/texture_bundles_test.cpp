/*
 * Checks the game's texture bundles by loading them in virtual time and reading back the pixels
 * they upload. The fixture binds a GPU context over a back end that keeps a copy of each upload,
 * starts the asset framework on a stage of a chosen size, and runs frames until a bundle's future
 * completes. Tests then compare background pixels with the same drawing rasterized directly, and
 * the bundles' accessors with regions looked up by name. One fixture has a small stage and the
 * other a wide one, so the backgrounds are cropped sideways in one case and from the top in the
 * other.
 */
#include "game/textures/ArtCatalogue.hpp"
#include "game/textures/GameTextures.hpp"

#include "pindra/Pindra.hpp"
#include "pindra/async/Future.hpp"

#include "platform/core/Runtime.hpp"
#include "platform/files/AppFiles.hpp"
#include "platform/graphics/Raster.hpp"
#include "platform/render/GpuContext.hpp"
#include "platform/render/RecordingBackend.hpp"
#include "platform/vector/VectorDrawing.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

using namespace game;

namespace {

// A GPU stand-in that keeps what is uploaded, so a test can read a texture's pixels back.
class PixelKeepingBackend : public platform::RecordingBackend {
public:
    platform::TextureHandle createTexture(int width, int height) override {
        const auto handle = RecordingBackend::createTexture(width, height);
        // An upload passes only a handle and a pointer, so the size has to be remembered here for
        // the pixel count to be known later.
        sizes_[handle] = {width, height};
        return handle;
    }
    bool uploadTexture(platform::TextureHandle texture, const std::uint32_t* pixels) override {
        const auto [width, height] = sizes_.at(texture);
        // Copies the pixels, so they stay readable whatever the caller does with its buffer; a
        // later upload to the same handle replaces them.
        uploads_[texture].assign(pixels, pixels + std::size_t(width) * std::size_t(height));
        return RecordingBackend::uploadTexture(texture, pixels);
    }
    std::uint32_t pixel(platform::TextureHandle texture, int x, int y) const {
        // Rows lie one after another: in a texture 362 wide, (1, 2) is entry 2 * 362 + 1 = 725. A
        // handle never uploaded throws, but an x past the width reads from the next row.
        return uploads_.at(texture).at(std::size_t(y) * std::size_t(sizes_.at(texture).first) + std::size_t(x));
    }

private:
    std::map<platform::TextureHandle, std::pair<int, int>> sizes_;
    std::map<platform::TextureHandle, std::vector<std::uint32_t>> uploads_;
};

std::uint32_t alphaOf(std::uint32_t argb) { return argb >> 24; }

// Whether two colours differ by at most `tolerance` in every channel.
bool near(std::uint32_t a, std::uint32_t b, int tolerance = 8) {
    for (int shift = 0; shift < 32; shift += 8) {
        // The channels become int before the subtraction, since an unsigned difference would wrap
        // when b's channel is the larger. The last shift, 24, compares alpha too.
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    }
    return true;
}

// A started asset framework on a stage of the test's size, over the installed drawings, with a
// GPU context whose uploads stay readable. Each bundle type keeps its textures for the process,
// so every test loads a bundle type of its own.
class TextureBundlesTest : public ::testing::Test {
protected:
    TextureBundlesTest(int width, int height, double textureScale)
        : textureScale(textureScale),
          rt(platform::RuntimeOptions{.virtualTime = true, .stageWidth = width, .stageHeight = height}),
          core(nullptr) {
        platform::AppFiles::setCurrent(WAXMOOR_ASSETS_DIR);
        core.setLayoutContext(768, 1360);
        core.start();
        rt.runFor(1100);
    }

    void load(pindra::TextureBundle& bundle) {
        bool done = false;
        bundle.load()->then([&] { done = true; });
        // Gives up after 3000 frames, 50 seconds of virtual time, so a load that never completes
        // fails the test instead of hanging it.
        for (int frame = 0; frame < 3000 && !done; ++frame) rt.runFor(1000.0 / 60);
        ASSERT_TRUE(done);
    }
    std::uint32_t pixel(const platform::ConcreteTexture& texture, int x, int y) const {
        return backend->pixel(texture.handleIn(*platform::GpuContext::current()), x, y);
    }
    // Every member is a region at least as large as its drawing at the texture scale.
    void expectEveryRegion(const GameTextureBundle& bundle) const {
        for (const ArtEntry* entry : ArtCatalogue::atlasMembers(bundle.bundle())) {
            const auto region = bundle.region(std::string(entry->name));
            ASSERT_NE(region, nullptr) << entry->name;
            // The half pixel allows for rounding: a drawing 100 wide at 640/1360 needs 47.06, so a
            // region of 47 passes and one of 46 fails.
            EXPECT_GE(region->nativeWidth() + 0.5, entry->width * textureScale) << entry->name;
            EXPECT_GE(region->nativeHeight() + 0.5, entry->height * textureScale) << entry->name;
        }
    }

    double textureScale;
    // Members are built in this order whatever the constructor's list says: the back end before
    // the context that holds it, and the binding before the runtime and core. They are destroyed
    // in reverse, so the core goes while the context is still bound.
    std::shared_ptr<PixelKeepingBackend> backend = std::make_shared<PixelKeepingBackend>();
    platform::GpuContext::Binding gpu{std::make_shared<platform::GpuContext>(backend)};
    platform::Runtime rt;
    pindra::Pindra core;
};

// Height decides the scale here: 640/1360 = 0.4706 is more than 360/768 = 0.4688, so the drawing
// fills the stage and is slightly too wide for it.
class SmallStage : public TextureBundlesTest {
protected:
    SmallStage() : TextureBundlesTest(360, 640, 640.0 / 1360) {}
};

// Filling 800 pixels would take 800/768 = 1.04, but the textures are expected at scale 1, the
// drawing's own size.
class WideStage : public TextureBundlesTest {
protected:
    WideStage() : TextureBundlesTest(800, 900, 1) {}
};

}  // namespace

TEST_F(SmallStage, TheMenuBackgroundIsCroppedToTheStageFromItsTop) {
    CommonTextures common;
    load(common);
    const auto background = common.menuBackground();
    ASSERT_NE(background, nullptr);
    // 768 * 640/1360 = 361.4, rounded up to whole pixels; the stage shows only 360 of them.
    ASSERT_EQ(background->pixelWidth(), 362);
    ASSERT_EQ(background->pixelHeight(), 640);

    // The drawing at the texture scale, to compare the shown window with.
    const auto drawing = platform::VectorDrawing::load("textures/MenuBackground.svg");
    const platform::Raster reference = drawing->rasterize(362, 640);
    for (int y : {0, 5, 320, 639}) {
        SCOPED_TRACE(y);
        for (int x : {0, 100, 180, 359}) EXPECT_EQ(alphaOf(pixel(*background, x, y)), 0xFFu) << x;
        // The texture keeps the drawing's full width, so the two columns beyond the window stay
        // transparent.
        for (int x : {360, 361}) EXPECT_EQ(alphaOf(pixel(*background, x, y)), 0u) << x;
        // Centred: the window starts one pixel into the drawing.
        for (int x : {40, 180, 300}) EXPECT_TRUE(near(pixel(*background, x, y), reference.at(x + 1, y))) << x;
    }
    expectEveryRegion(common);
    EXPECT_EQ(common.yourScore(), common.region("YourScore"));
    EXPECT_EQ(common.cancelDownButton(), common.region("CancelDownButton"));
}

TEST_F(SmallStage, EveryMenuRegionIsReachable) {
    MenuTextures menu;
    load(menu);
    expectEveryRegion(menu);
    EXPECT_EQ(menu.playUpButton(), menu.region("PlayUpButton"));
    EXPECT_EQ(menu.languageUaActiveButton(), menu.region("LanguageUaActiveButton"));
    // A name from another bundle gives null here, not an exception.
    EXPECT_EQ(menu.region("GameBackground"), nullptr);
}

TEST_F(WideStage, TheGameBackgroundHoldsTheLowestRowsOfTheDrawing) {
    GameTextures game;
    load(game);
    const auto background = game.gameBackground();
    ASSERT_NE(background, nullptr);
    ASSERT_EQ(background->pixelWidth(), 768);
    ASSERT_EQ(background->pixelHeight(), 1360);
    const platform::Raster reference = platform::VectorDrawing::load("textures/GameBackground.svg")->rasterize(768, 1360);
    for (int x : {10, 384, 700}) {
        SCOPED_TRACE(x);
        // The stage shows 900 * 768/800 = 864 rows of the drawing, and 1360 - 864 = 496 are cut
        // from the top. Texture row 0 is therefore drawing row 496, and row 863 is the last, 1359.
        for (int y : {0, 200, 863}) EXPECT_TRUE(near(pixel(*background, x, y), reference.at(x, y + 496))) << y;
        for (int y : {864, 1000, 1359}) EXPECT_EQ(alphaOf(pixel(*background, x, y)), 0u) << y;
    }

    expectEveryRegion(game);
    // These accessors are named differently from the regions they return, so each pairing is
    // pinned here.
    EXPECT_EQ(game.megaKillButton(), game.region("MegaKillUpButton"));
    EXPECT_EQ(game.timeWaveBackground(), game.region("TimeWaveLabel"));
    EXPECT_EQ(game.hive(), game.region("HiveState1"));
    EXPECT_EQ(game.blossom2(), game.region("Blossom2"));

    const auto caterpillar = game.caterpillar();
    ASSERT_EQ(caterpillar.size(), 8u);
    // The cycle runs forward and back without repeating either end, so looping from the last
    // frame, 2, to the first, 1, stays smooth.
    const int order[] = {1, 2, 3, 4, 5, 4, 3, 2};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(caterpillar[i], game.region("CaterpillarState" + std::to_string(order[i]))) << i;
    }
    // Steps showing the same drawing share one region, so eight entries hold five distinct ones.
    EXPECT_EQ(std::set(caterpillar.begin(), caterpillar.end()).size(), 5u);

    auto first = game.bug1();
    auto second = game.bug1();
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first, second);
    first.clear();
    EXPECT_EQ(game.bug1().size(), 4u) << "a list handed out is the caller's own";
    EXPECT_EQ(game.boss2().front(), game.region("HornetState1"));
    EXPECT_EQ(game.spider2().back(), game.region("Spider1State4"));
    EXPECT_EQ(game.bee().size(), 1u);
    for (const auto& frame : game.flyBug2()) EXPECT_NE(frame, nullptr);
}
