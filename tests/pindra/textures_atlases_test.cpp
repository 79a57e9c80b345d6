/*
 * Checks how drawings are rasterised into one shared canvas at the regions an XML descriptor
 * gives, and how that canvas becomes the atlas texture of a bundle. Some tests run the atlas
 * loader alone, through DrawnAtlas, to look at single pixels; others load a whole bundle and
 * compare what the recording GPU kept with such a canvas. The environment must exist first, since
 * its stage size sets the texture scale: 360 x 640 gives 640 / 1360 = 0.470588, and 768 x 1360
 * gives 1.
 */
#include "fixtures/textures_bundles.hpp"
#include "fixtures/textures_env.hpp"
#include "fixtures/textures_gpu.hpp"

#include "pindra/textures/atlases/AtlasMovieLoader.hpp"
#include "pindra/textures/atlases/AtlasVectorLoader.hpp"
#include "pindra/textures/helpers/TextureUtil.hpp"
#include "pindra/textures/loaders/VectorLoader.hpp"

#include "platform/core/Log.hpp"
#include "platform/render/GpuContext.hpp"
#include "platform/render/RecordingBackend.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

using namespace pindra;
using namespace textures_env;
using textures_gpu::KeepingGpu;

namespace {

// Loads the atlas on its own and keeps its canvas for inspection (a bundle releases it at once).
struct DrawnAtlas {
    // Waits for the load within the constructor and stores the outcome, as the ASSERT macros
    // cannot be used in a constructor. Callers have to assert completed before they touch the
    // canvas.
    DrawnAtlas(Env& env, std::vector<DrawingKindPtr> drawings, const std::string& descriptor, bool autoScale = true)
        : loader("atlas", drawings, descriptor, autoScale) {
        completed = env.await(loader.load());
    }
    AtlasVectorLoader loader;
    bool completed = false;
};

// The square's region overlaps the banner's, which is drawn after it, over it.
const char* const OVERLAPPING = R"(<TextureAtlas>
  <SubTexture name="Square" x="0" y="0" width="100" height="100"/>
  <SubTexture name="Banner" x="60" y="20" width="310" height="74"/>
</TextureAtlas>)";

// Loads a bundle of one atlas of the square and the banner and compares its texture with the
// finished canvas of the same atlas loaded on its own.
template <class Tag>
void expectTextureIsTheCanvas(const std::string& descriptor, bool loseContextMidway) {
    // The environment comes before the GPU and the loaders and, being the first local, is
    // destroyed after them.
    Env env(360, 640);
    env.assets.write("atlases/Overlapping.xml", std::string(OVERLAPPING));
    KeepingGpu gpu;
    // The reference is drawn before the hook below is set, so a context loss can strike only the
    // bundle's own load.
    DrawnAtlas reference(env, {square(), banner()}, descriptor);
    ASSERT_TRUE(reference.completed);

    using Bundle = ScriptedBundle<Tag>;
    Bundle bundle([&](const Bundle& b) { b.regVectorTextureAtlas("Atlas", {square(), banner()}, descriptor); });
    // The device resets while the atlas's first piece goes up.
    if (loseContextMidway) gpu.backend->beforeRegion = [&gpu] { gpu.lose(); };
    ASSERT_TRUE(env.await(bundle.load()));
    // A hook still in place would mean that no region upload had set it off and the loss was never
    // tested. Without a loss it was not set in the first place.
    EXPECT_EQ(gpu.backend->beforeRegion, nullptr);

    const auto atlas = bundle.getTextureAtlas("Atlas");
    ASSERT_NE(atlas, nullptr);
    // The handle is asked for after the load, because a loss replaces the context and a handle
    // belongs to the context it was made in.
    const platform::TextureHandle handle = atlas->texture()->root().handleIn(*gpu.context);
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(gpu.backend->kept.at(handle), reference.loader.canvas()->pixels);
    if (loseContextMidway) {
        // Pieces sent before the loss went with the old context, so the new one gets the finished
        // canvas in a single whole upload.
        EXPECT_EQ(gpu.backend->wholeUploads[handle], 1);
    } else {
        // The blank, then each member: the finished atlas is not uploaded again.
        EXPECT_EQ(gpu.backend->wholeUploads[handle], 0);
        EXPECT_GE(gpu.backend->regionUploads[handle], 3);
    }
}

}  // namespace

TEST(AtlasVectorLoader, DrawsEachMemberAtItsScaledRegionOnACanvasHoldingEveryRegion) {
    Env env(360, 640);
    DrawnAtlas atlas(env, {square(), banner()}, "atlases/Pair.xml");
    ASSERT_TRUE(atlas.completed);
    const RasterPtr& canvas = atlas.loader.canvas();
    ASSERT_NE(canvas, nullptr);
    // The unused region (0, 100, 900 × 40) sets the size: 900 and 140 at the texture scale.
    EXPECT_EQ(canvas->width, 423);
    // Canvas sizes are rounded down: 900 x 0.470588 = 423.53 gives 423, and 140 x 0.470588 = 65.88
    // gives 65.
    EXPECT_EQ(canvas->height, 65);
    EXPECT_EQ(canvas->at(10, 10), RED);
    // The banner's region starts at 100 × 0.4706 = 47.06: its first whole column is 48.
    EXPECT_EQ(canvas->at(48, 10), BLUE);
    EXPECT_EQ(canvas->at(191, 33), BLUE);  // the banner ends at 47.06 + 145.68 = 192.74
    // Row 55 is below the square, which ends at 47.06, but still within the canvas, so it must
    // have stayed blank.
    EXPECT_EQ(canvas->at(10, 55), platform::TRANSPARENT_WHITE);
}

TEST(AtlasVectorLoader, OverlappingMembersFinishAsTheirDrawingsLaidOneAfterAnotherAndTurnedStraight) {
    Env env(360, 640);
    env.assets.write("atlases/Overlapping.xml", std::string(OVERLAPPING));
    DrawnAtlas atlas(env, {square(), banner()}, "atlases/Overlapping.xml");
    ASSERT_TRUE(atlas.completed);
    const RasterPtr& canvas = atlas.loader.canvas();
    auto reference = std::make_shared<platform::Raster>(platform::blankPremultiplied(canvas->width, canvas->height));
    // The loader's descriptor has been scaled already, so its positions are used as they are. The
    // loop takes regions in document order and steps along with the kinds, which works because the
    // square comes first in both.
    pugi::xml_node region = atlas.loader.descriptor()->document_element().child("SubTexture");
    for (const auto& kind : {square(), banner()}) {
        const platform::Point at{region.attribute("x").as_double(), region.attribute("y").as_double()};
        TextureUtil::createRaster(Drawable(kind->instantiate()), kind->designWidth(), kind->designHeight(), true,
                                  nullptr, reference, at);
        region = region.next_sibling("SubTexture");
    }
    // Both drawings blend into premultiplied pixels, so the conversion comes once, after the last
    // of them. Converting after the square would make the banner blend over pixels of the wrong
    // form.
    platform::toStraightAlpha(*reference, platform::TRANSPARENT_WHITE);
    EXPECT_FALSE(canvas->premultiplied);
    EXPECT_TRUE(canvas->pixels == reference->pixels);
}

TEST(AtlasVectorLoader, WithoutAutoScaleKeepsTheDescriptorAndDrawingsAtDesignSize) {
    Env env(360, 640);
    DrawnAtlas atlas(env, {square(), banner()}, "atlases/Pair.xml", false);
    ASSERT_TRUE(atlas.completed);
    EXPECT_EQ(atlas.loader.canvas()->width, 900);
    EXPECT_EQ(atlas.loader.canvas()->height, 140);
    // At design size (99, 99) is the last pixel of the square and the banner starts at column 100,
    // so these two probes would miss if anything had been scaled.
    EXPECT_EQ(atlas.loader.canvas()->at(99, 99), RED);
    EXPECT_EQ(atlas.loader.canvas()->at(101, 10), BLUE);
    EXPECT_EQ(atlas.loader.descriptor()->document_element().child("SubTexture").next_sibling().attribute("x").as_double(),
              100);
}

TEST(AtlasVectorLoader, ASingleMemberDrawsAtTheCanvasOriginWhateverItsRegionSays) {
    // This stage equals the design size, so the scale is 1 and the pixel positions below are the
    // descriptor's own units.
    Env env(768, 1360);
    DrawnAtlas atlas(env, {square()}, "atlases/Single.xml");
    ASSERT_TRUE(atlas.completed);
    EXPECT_EQ(atlas.loader.canvas()->width, 300);
    // Red near the origin shows that the region's position was ignored, while the canvas still has
    // the size that the descriptor asks for.
    EXPECT_EQ(atlas.loader.canvas()->at(50, 50), RED);
    EXPECT_EQ(atlas.loader.canvas()->at(250, 150), platform::TRANSPARENT_WHITE);
}

TEST(AtlasVectorLoader, UnloadReleasesCanvasDescriptorAndMemberRasters) {
    Env env(360, 640);
    DrawnAtlas atlas(env, {square(), banner()}, "atlases/Pair.xml");
    ASSERT_TRUE(atlas.completed);
    atlas.loader.unload();
    EXPECT_EQ(atlas.loader.canvas(), nullptr);
    EXPECT_EQ(atlas.loader.descriptor(), nullptr);
    // The member loaders stay in the list after unload; only their rasters are gone. The cast
    // holds because members of a vector atlas are vector loaders.
    for (const auto& member : atlas.loader.members())
        EXPECT_EQ(std::static_pointer_cast<VectorLoader>(member)->raster(), nullptr);
}

TEST(AtlasInABundle, RegionsAreTheScaledDescriptorsAndTheTextureIsTheCanvas) {
    Env env(360, 640);
    struct Tag {};
    using Bundle = ScriptedBundle<Tag>;
    Bundle bundle([](const Bundle& b) { b.regVectorTextureAtlas("Pair", {square(), banner()}, "atlases/Pair.xml"); });
    ASSERT_TRUE(env.await(bundle.load()));
    const auto atlas = bundle.getTextureAtlas("Pair");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->texture()->root().pixelWidth(), 423);
    const auto region = atlas->getTexture("Banner");
    ASSERT_NE(region, nullptr);
    // The banner's x of 100 in the descriptor becomes 100 x 0.470588 = 47.0588. Regions keep the
    // fraction although pixels are whole.
    EXPECT_NEAR(region->region().x, 47.0588, 1e-4);
    EXPECT_NEAR(region->region().width, 310 * 0.470588, 1e-3);
    ASSERT_TRUE(region->frame());
    EXPECT_NEAR(region->frame()->height, 74 * 0.470588, 1e-3);
    // A region that no drawing is named for can still be looked up.
    EXPECT_NE(atlas->getTexture("Unused"), nullptr);
}

TEST(AtlasInABundle, TheTextureIsTheFinishedCanvasUploadedAsEachMemberLands) {
    // Bundles of one type share a registry, so each descriptor needs a tag type of its own; with a
    // common one the second call would find the first atlas already loaded.
    struct Touching {};
    struct Overlapping {};
    // At this stage's texture scale the banner's first column is also the square's last.
    expectTextureIsTheCanvas<Touching>("atlases/Pair.xml", false);
    expectTextureIsTheCanvas<Overlapping>("atlases/Overlapping.xml", false);
}

TEST(AtlasInABundle, AContextLostWhileMembersLandUploadsTheFinishedCanvasInTheNewOne) {
    struct Tag {};
    expectTextureIsTheCanvas<Tag>("atlases/Pair.xml", true);
}

TEST(AtlasInABundle, LoadsEndEvenWhenTheAtlasHasNothingToDraw) {
    Env env(360, 640);
    struct Tag {};
    using Bundle = ScriptedBundle<Tag>;
    auto kind = square();
    // One sound texture is loaded beside four atlases: a missing descriptor, one whose names match
    // neither drawing, one that does not parse, and a missing one with a single drawing. Each has
    // to report its end even on failure, or the load of the whole bundle would never complete.
    Bundle bundle([kind](const Bundle& b) {
        b.regVectorTexture(kind);
        b.regVectorTextureAtlas("Missing", {square(), banner()}, "atlases/Nowhere.xml");
        b.regVectorTextureAtlas("Strangers", {square(), banner()}, "atlases/Strangers.xml");
        b.regVectorTextureAtlas("Broken", {square(), banner()}, "atlases/Broken.xml");
        b.regVectorTextureAtlas("Lonely", {square()}, "atlases/Nowhere.xml");
    });
    platform::LogCapture log;
    ASSERT_TRUE(env.await(bundle.load()));
    EXPECT_TRUE(log.contains("[Pindra] ERROR: \"Loading xml IO error: "));
    EXPECT_TRUE(log.contains("Nowhere.xml"));
    EXPECT_TRUE(log.contains("Broken.xml"));
    EXPECT_EQ(bundle.getTextureAtlas("Missing"), nullptr);
    EXPECT_EQ(bundle.getTextureAtlas("Broken"), nullptr);
    EXPECT_EQ(bundle.getTextureAtlas("Lonely"), nullptr);
    // Its regions exist though no member drew into them.
    ASSERT_NE(bundle.getTextureAtlas("Strangers"), nullptr);
    EXPECT_EQ(bundle.getTextureAtlas("Strangers")->size(), 2u);
    // The failures beside it must not cost the sound texture its place.
    EXPECT_NE(bundle.getTexture(kind), nullptr);
}

TEST(AtlasMovieLoader, RegionNameIsTheFileNameUpToItsFirstDot) {
    struct Case {
        const char* path;
        const char* name;
    };
    // The directories go first, then the rest is cut at its first dot: "movies/walk.v2.xml"
    // becomes "walk.v2.xml" and then "walk". In that order the dot in "/a/b.c/run" does no harm,
    // whereas cutting first would leave "/a/b". A file name that starts with a dot yields an empty
    // region name.
    for (const Case& c : {Case{"movies/walk.v2.xml", "walk"}, Case{"jump.xml", "jump"}, Case{"/a/b.c/run", "run"},
                          Case{"plain", "plain"}, Case{"dir/.hidden", ""}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(AtlasMovieLoader::regionNameOf(c.path), c.name);
    }
}
