/*
 * Checks the life of a texture bundle: registration through a hook, an asynchronous load, lookup
 * by kind or name, unload, and rebuilding after the GPU context is lost. Bundles are handles to a
 * registry shared by their type, so each test declares its own Tag to get a fresh one. The usual
 * path is to build an Env, load the bundle, await the future and only then look textures up;
 * drawings that count their instances show whether pixels were made again. The last test takes a
 * single loader through load and build without a bundle.
 */
#include "fixtures/textures_bundles.hpp"
#include "fixtures/textures_env.hpp"
#include "fixtures/textures_gpu.hpp"

#include "pindra/textures/internal/TextureRegistry.hpp"
#include "pindra/textures/loaders/VectorLoader.hpp"

#include "platform/core/Log.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace pindra;
using namespace textures_env;
using textures_gpu::KeepingGpu;

namespace {

// Disposes the context that is current at the moment of the call; textures made in it lose their
// storage, which the loss test checks straight afterwards.
void loseGpuContext() { platform::GpuContext::current()->dispose(); }

// Frames until the next-frame future of an already loaded bundle completes.
int framesUntilDone(Env& env, const FuturePtr& future) {
    // Answers 0 for a future that is already complete. The cap of 10 frames keeps one that never
    // completes from hanging the test: the result is then 10 and fails the comparison with 1.
    const Env::Done done = Env::track(future);
    int frames = 0;
    while (!*done && frames < 10) {
        env.rt.runFor(env.rt.frameIntervalMs());
        ++frames;
    }
    return frames;
}

}  // namespace

TEST(TextureBundle, TwoHandlesShareOneRegistryAndRunTheHookOnce) {
    Env env(360, 640);
    struct Tag {};
    using Bundle = ScriptedBundle<Tag>;
    auto kind = square();
    Bundle first([kind](const Bundle& b) { b.regVectorTexture(kind); });
    Bundle second([kind](const Bundle& b) { b.regVectorTexture(kind); });
    // Only the first handle is loaded, yet the second one finds the very same texture object
    // below.
    ASSERT_TRUE(env.await(first.load()));
    EXPECT_EQ(Bundle::hookRuns, 1);
    ASSERT_NE(first.getTexture(kind), nullptr);
    EXPECT_EQ(second.getTexture(kind), first.getTexture(kind));
    // The lookup through the second handle must not have run its hook either.
    EXPECT_EQ(Bundle::hookRuns, 1);
    EXPECT_EQ(first.name(), second.name());
    EXPECT_NE(first.name().find("ScriptedBundle"), std::string::npos);
}

TEST(TextureBundle, KindsOfTheSameNameAreOneKey) {
    Env env(360, 640);
    struct Tag {};
    using Bundle = ScriptedBundle<Tag>;
    auto kind = square();
    Bundle bundle([kind](const Bundle& b) { b.regVectorTexture(kind); });
    ASSERT_TRUE(env.await(bundle.load()));
    // square() makes a new object here; the lookup succeeds because kinds are matched by name and
    // not by identity.
    EXPECT_EQ(bundle.getTexture(square()), bundle.getTexture(kind));
    EXPECT_EQ(bundle.getTexture(square("other")), nullptr);
    // A plain string is not accepted in place of a kind.
    EXPECT_EQ(bundle.getTexture("art::Square"), nullptr);
}

TEST(TextureBundle, AKeyRegisteredTwiceKeepsItsFirstLoader) {
    Env env(360, 640);
    struct Tag {};
    using Bundle = ScriptedBundle<Tag>;
    auto first = square(), again = square();
    // The two registrations of a pair differ on purpose, so the outcome shows which one won. With
    // auto scale the square is 100 x 0.470588 = 47.06 pixels wide, rounded up to 48; the second
    // registration would have given 100. Likewise, had the bitmap taken the name "clip", its
    // missing file would have appeared in the log.
    Bundle bundle([&](const Bundle& b) {
        b.regVectorTexture(first, true);
        b.regVectorTexture(again, false);
        b.regMovieTexture("clip", "movies/single.xml");
        b.regBitmapTexture("clip", "missing.png");
    });
    platform::LogCapture log;
    ASSERT_TRUE(env.await(bundle.load()));
    EXPECT_EQ(first->instances, 1);
    EXPECT_EQ(again->instances, 0);
    EXPECT_EQ(bundle.getTexture(first)->pixelWidth(), 48);
    ASSERT_NE(bundle.getTexture("clip"), nullptr);
    EXPECT_EQ(bundle.getTexture("clip")->pixelWidth(), 8);  // the 16 × 8 movie at the texture scale
    EXPECT_FALSE(log.contains("missing.png"));
}

TEST(TextureBundle, LoadInTheSameContextCompletesOnTheNextFrameWithoutRasterising) {
    Env env(360, 640);
    struct Tag {};
    using Bundle = ScriptedBundle<Tag>;
    auto kind = square();
    Bundle bundle([kind](const Bundle& b) { b.regVectorTexture(kind); });
    const Env::Done loading = Env::track(bundle.load());
    // Asked again while the first load runs: the context is already recorded.
    EXPECT_EQ(framesUntilDone(env, bundle.load()), 1);
    // This first future is the one to wait for before using the textures. The one from the second
    // call came after a single frame and says nothing about whether drawing has ended.
    ASSERT_TRUE(env.await(loading));
    EXPECT_EQ(framesUntilDone(env, bundle.load()), 1);
    // Three loads in the same context made one drawing.
    EXPECT_EQ(kind->instances, 1);
}

TEST(TextureBundle, UnloadReleasesStorageAndTheNextLoadRefillsTheSameObjects) {
    Env env(360, 640);
    struct Tag {};
    using Bundle = ScriptedBundle<Tag>;
    auto single = background(), member = square(), other = banner();
    Bundle bundle([&](const Bundle& b) {
        b.regVectorTexture(single, true, true, "top", "center");
        b.regVectorTextureAtlas("Pair", {member, other}, "atlases/Pair.xml");
    });
    ASSERT_TRUE(env.await(bundle.load()));
    // These pointers are held across the unload, so the checks after the second load can compare
    // identity: users that kept a texture, an atlas or a region need not fetch it again.
    const auto texture = bundle.getTexture(single);
    const auto atlas = bundle.getTextureAtlas("Pair");
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(atlas, nullptr);
    const auto region = atlas->getTexture("Square");
    // The generation grows with uploads, so a higher number later proves that pixels really were
    // sent again and not merely that storage exists.
    const std::uint64_t textureUploads = texture->generation(), atlasUploads = atlas->texture()->root().generation();

    bundle.unload();
    EXPECT_FALSE(texture->hasStorage());
    EXPECT_FALSE(atlas->texture()->root().hasStorage());
    // Unload empties the texture but leaves it registered, so a lookup still answers, with an
    // object that has no storage.
    EXPECT_EQ(bundle.getTexture(single), texture);

    ASSERT_TRUE(env.await(bundle.load()));
    EXPECT_EQ(bundle.getTexture(single), texture);
    EXPECT_EQ(bundle.getTextureAtlas("Pair"), atlas);
    EXPECT_EQ(atlas->getTexture("Square"), region);
    EXPECT_TRUE(texture->hasStorage());
    EXPECT_TRUE(atlas->texture()->root().hasStorage());
    EXPECT_GT(texture->generation(), textureUploads);
    EXPECT_GT(atlas->texture()->root().generation(), atlasUploads);
    // One drawing for each load: unload dropped the rasters, so the second load had to draw again.
    EXPECT_EQ(single->instances, 2);
    EXPECT_EQ(member->instances, 2);
    EXPECT_EQ(other->instances, 2);
}

TEST(TextureBundle, AfterAContextLossLoadRebuildsWithoutAnUnload) {
    Env env(360, 640);
    struct Tag {};
    using Bundle = ScriptedBundle<Tag>;
    auto kind = square();
    Bundle bundle([kind](const Bundle& b) { b.regVectorTexture(kind); });
    ASSERT_TRUE(env.await(bundle.load()));
    const auto texture = bundle.getTexture(kind);
    // No unload follows. The next load has to notice by itself that the context differs from the
    // one it recorded; otherwise it would complete on the next frame and leave the texture empty.
    loseGpuContext();
    EXPECT_FALSE(texture->hasStorage());
    ASSERT_TRUE(env.await(bundle.load()));
    EXPECT_EQ(bundle.getTexture(kind), texture);
    EXPECT_TRUE(texture->hasStorage());
    // The current context is fetched anew, because the one used for the first load has been
    // disposed.
    EXPECT_NE(texture->handleIn(*platform::GpuContext::current()), 0u);
    EXPECT_EQ(kind->instances, 2);
}

TEST(TextureBundle, WithoutLoadersLoadCompletesOnTheNextFrame) {
    Env env(360, 640);
    struct Tag {};
    ScriptedBundle<Tag> bundle;
    // With nothing to wait for the future still completes a frame later, not within the call, so
    // callers see the same order of events as for a bundle already loaded.
    EXPECT_EQ(framesUntilDone(env, bundle.load()), 1);
}

TEST(TextureBundle, LookupsAnswerNoneForKeysWithNothing) {
    Env env(360, 640);
    struct Tag {};
    using Bundle = ScriptedBundle<Tag>;
    auto kind = square();
    Bundle bundle([kind](const Bundle& b) {
        b.regVectorTexture(kind);
        b.regMovieTexture("clip", "movies/twelve.xml");
    });
    EXPECT_EQ(bundle.getTexture(kind), nullptr);  // registered, not built yet
    EXPECT_EQ(bundle.getTexture("never"), nullptr);
    EXPECT_EQ(bundle.getTextureList("never"), nullptr);
    EXPECT_EQ(bundle.getTextureAtlas("never"), nullptr);
    EXPECT_EQ(bundle.getSkeletonFactory("never"), nullptr);
    ASSERT_TRUE(env.await(bundle.load()));
    // Once loaded, entries still answer only to the lookup that suits them: this movie is not a
    // single texture, and the vector texture is not a list. The movie from single.xml in an
    // earlier test, by contrast, does answer getTexture.
    EXPECT_EQ(bundle.getTexture("clip"), nullptr);
    EXPECT_EQ(bundle.getTextureList(kind->qualifiedName()), nullptr);
}

TEST(TextureBundle, TexturesCarryTheContentScale) {
    // The larger stage ratio is 800 / 768 = 1.0417, so textures stay at design size and the
    // content scale is 1 / 1.0417 = 0.96. The texture is then 768 pixels wide but 768 / 0.96 = 800
    // units on the stage.
    Env env(800, 900);
    struct Tag {};
    using Bundle = ScriptedBundle<Tag>;
    auto kind = background();
    Bundle bundle([kind](const Bundle& b) { b.regVectorTexture(kind, true, true, "bottom", "center"); });
    ASSERT_TRUE(env.await(bundle.load()));
    const auto texture = bundle.getTexture(kind);
    EXPECT_EQ(texture->pixelWidth(), 768);
    EXPECT_EQ(texture->pixelHeight(), 1360);
    EXPECT_DOUBLE_EQ(texture->scale(), 0.96);
    EXPECT_DOUBLE_EQ(texture->width(), 800);
}

TEST(TextureBundle, MipMapFlagIsThatOfTheFirstHandle) {
    Env env(360, 640);
    struct Tag {};
    using Bundle = ScriptedBundle<Tag>;
    // The order of these two lines decides the result: the first handle sets the flag for the
    // shared registry, and the second one's false is ignored.
    Bundle first({}, true);
    Bundle second({}, false);
    EXPECT_TRUE(first.generateMipMaps());
    EXPECT_TRUE(second.generateMipMaps());
}

TEST(TextureBundle, AFrameStartsALoaderPerElapsedMillisecondOfTheTextureThread) {
    Env env(360, 640);
    struct Tag {};
    using Bundle = ScriptedBundle<Tag>;
    // Declared before the kinds that are given its address, so it outlives them. Each entry is the
    // number of the frame in which a drawing was started.
    std::vector<std::uint64_t> starts;
    std::vector<std::shared_ptr<CountedKind>> kinds;
    for (const char* name : {"a::Square", "b::Square", "c::Square", "d::Square"})
        kinds.push_back(std::make_shared<CountedKind>(name, 100, 100, "Square.svg", &starts));
    auto member = std::make_shared<CountedKind>("art::Square", 100, 100, "Square.svg", &starts);
    auto other = std::make_shared<CountedKind>("art::Banner", 309.562, 73.1313, "Banner.svg", &starts);
    Bundle bundle([&](const Bundle& b) {
        for (const auto& kind : kinds) b.regVectorTexture(kind);
        b.regVectorTextureAtlas("Pair", {member, other}, "atlases/Pair.xml");
    });
    struct OtherTag {};
    using OtherBundle = ScriptedBundle<OtherTag>;
    auto more = std::make_shared<CountedKind>("e::Square", 100, 100, "Square.svg", &starts);
    OtherBundle second([&](const OtherBundle& b) { b.regVectorTexture(more); });

    const std::uint64_t firstFrame = env.rt.frameCount();
    const Env::Done loading = Env::track(bundle.load());
    // Both loads are asked for before any frame runs, so the two bundles compete for the one
    // texture thread.
    const Env::Done alsoLoading = Env::track(second.load());
    ASSERT_TRUE(env.await(loading));
    ASSERT_TRUE(env.await(alsoLoading));
    // Four squares in the first bundle, the atlas's two members, and one square in the second
    // bundle make seven.
    ASSERT_EQ(starts.size(), 7u);
    std::map<std::uint64_t, int> perFrame;
    // The map is ordered by frame number, so begin is the earliest frame with a start and rbegin
    // the latest.
    for (std::uint64_t frame : starts) ++perFrame[frame];
    // The five loaders queued at once start in the first frame; the atlas's members follow when
    // its descriptor has arrived.
    EXPECT_EQ(perFrame.begin()->second, 5);
    EXPECT_EQ(perFrame.rbegin()->second, 2);
    // Fewer frames than drawings: they cannot have been started and finished strictly one to a
    // frame.
    EXPECT_LT(env.rt.frameCount() - firstFrame, 7u);
}

TEST(TextureBundle, AVectorTextureKnowsTheWhiteTexelOfItsPixels) {
    Env env(360, 640);
    // White from design pixel 10 to 29 on grey: the first pixel with white all round is (11, 11).
    env.assets.write("art/WhiteBlock.svg", std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"
        viewBox="0 0 40 40"><rect width="40" height="40" fill="#808080"/><rect x="10" y="10" width="20" height="20"
        fill="#ffffff"/></svg>)"));
    struct Tag {};
    using Bundle = ScriptedBundle<Tag>;
    auto white = std::make_shared<CountedKind>("art::WhiteBlock", 40, 40, "WhiteBlock.svg");
    auto red = square();
    Bundle bundle([&](const Bundle& b) {
        // Without auto scale the raster keeps its 40 x 40 design pixels, so the positions in the
        // drawing can be used directly below.
        b.regVectorTexture(white, false);
        b.regVectorTexture(red, false);
    });
    ASSERT_TRUE(env.await(bundle.load()));
    const auto context = platform::GpuContext::current();
    const auto whiteTexture = bundle.getTexture(white), redTexture = bundle.getTexture(red);
    ASSERT_NE(whiteTexture, nullptr);
    ASSERT_NE(redTexture, nullptr);
    const auto texel = context->whiteTexel(whiteTexture->handleIn(*context));
    ASSERT_TRUE(texel.has_value());
    // The coordinates point at the middle of pixel 11, half a pixel past its edge: 11.5 / 40 =
    // 0.2875. With white on every side of it, filtered sampling there does not pick up the grey.
    EXPECT_FLOAT_EQ(texel->u, 11.5f / 40);
    EXPECT_FLOAT_EQ(texel->v, 11.5f / 40);
    // A texture without white must answer that it has none, not give some default position.
    EXPECT_FALSE(context->whiteTexel(redTexture->handleIn(*context)).has_value());
}

TEST(TextureBundle, ABackgroundsStorageIsMadeAsItsDrawingStartsAndTakesItsPixelsWhenItArrives) {
    for (const bool loseContextMeanwhile : {false, true}) {
        SCOPED_TRACE(loseContextMeanwhile ? "context lost while drawing" : "context kept");
        Env env(360, 640);
        KeepingGpu gpu;
        const auto& backend = gpu.backend;
        auto kind = background();
        VectorLoader loader(kind, true, true, "top", "center");
        const Env::Done drawn = Env::track(loader.load());
        // Checked before any frame has run: the storage is made inside load itself, and no pixels
        // have reached it yet.
        EXPECT_EQ(backend->made, 1);  // before the worker has drawn anything
        EXPECT_TRUE(backend->kept.empty());
        // The loss falls between making the storage and receiving the pixels, so the storage made
        // in advance can no longer be used.
        if (loseContextMeanwhile) gpu.lose();
        ASSERT_TRUE(env.await(drawn));
        ASSERT_NE(loader.raster(), nullptr);

        // The loader is built into a registry of its own, which does without a bundle and keeps
        // the raster at hand for the comparison below.
        internal::TextureRegistry registry(false);
        loader.build(registry);
        const auto texture = registry.getTexture(kind);
        ASSERT_NE(texture, nullptr);
        const platform::TextureHandle handle = texture->handleIn(*gpu.context);
        ASSERT_NE(handle, 0u);
        // Kept, the texture took the storage over; lost, it made its own in the new context.
        EXPECT_EQ(backend->made, loseContextMeanwhile ? 2 : 1);
        // Whichever storage was used, the pixels on the GPU have to equal the loader's raster.
        EXPECT_EQ(backend->kept.at(handle), loader.raster()->pixels);
    }
}
