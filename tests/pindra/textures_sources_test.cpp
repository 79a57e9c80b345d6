/*
 * Loads textures, atlases and skeletons from files through scripted bundles and checks what the
 * bundle then hands out. A test registers names and paths in the callback given to the bundle,
 * waits for the load through the environment, and looks the results up by name. The fixture writes
 * the pictures and skeletons, good and broken, before each test. Most expected sizes follow from
 * the stage of 360 by 640, whose texture scale is 640 / 1360, about 0.4706. Each bundle uses a
 * type of its own, because the registry goes with the type.
 */
#include "fixtures/textures_bundles.hpp"
#include "fixtures/textures_env.hpp"

#include "pindra/textures/SkeletonFactory.hpp"

#include "platform/core/Log.hpp"
#include "platform/formats/CompressedTexture.hpp"
#include "platform/formats/PackedSkeleton.hpp"
#include "platform/graphics/Png.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>
#include <utility>

using namespace pindra;
using namespace textures_env;

namespace {

// 20 × 10: the left half red, the right half blue.
platform::Raster halves() {
    platform::Raster raster(20, 10, RED);
    // The two halves differ in colour with the border at x = 10, which is also where the packed
    // atlases place their "arm" region.
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x) raster.set(x, y, BLUE);
    return raster;
}

// The encoder writes to a path, so the bytes take a detour through a temporary folder, which has
// to last until they are read back. A failed encoding is reported but does not stop the function.
std::vector<unsigned char> pngBytes(const platform::Raster& raster) {
    const waxmoor_test::TempFolder folder("png");
    const auto path = folder / "picture.png";
    std::string error;
    EXPECT_TRUE(platform::encodePng(raster, path.string(), &error)) << error;
    // Binary mode keeps the bytes unchanged on platforms that translate line ends.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The global x of 100 is the value followed through scaling: 100 × 0.470588 = 47.0588.
const char* const SKELETON = R"({"name": "hero", "armature": [{"name": "body",
    "bone": [{"name": "arm", "global": {"x": 100, "y": 50}, "transform": {"x": 10, "y": 0}}]}]})";

// GoogleTest builds a new fixture object for every test, so no test sees the files or loaded
// textures of another.
class Sources : public ::testing::Test {
protected:
    Sources() {
        env.assets.write("pictures/halves.png", pngBytes(halves()));
        env.assets.write("pictures/halves.wxct",
                         platform::CompressedTexture::encode(halves(), platform::CompressedTexture::Encoding::RunLength));
        // Starts with the right magic but has 12 bytes, fewer than the 16 of the header, so
        // decoding gets past the magic and fails on the length.
        env.assets.write("pictures/broken.wxct", std::string("WXCT garbage"));
        env.assets.write("pictures/broken.png", std::string("not a png"));
        // This atlas descriptor is XML and the one in raw.wxsk is JSON; the factory has to accept
        // both.
        env.assets.write("skeletons/hero.wxsk",
                         platform::PackedSkeleton{SKELETON,
                                                  R"(<TextureAtlas><SubTexture name="arm" x="10" y="0" width="10" height="10"/></TextureAtlas>)",
                                                  pngBytes(halves())}
                             .pack());
        env.assets.write("skeletons/raw.wxsk",
                         platform::PackedSkeleton{R"({"name": "raw"})",
                                                  R"({"SubTexture": [{"name": "arm", "x": 10, "y": 0, "width": 10, "height": 10}]})",
                                                  pngBytes(halves())}
                             .pack());
    }

    // Members are initialised before the constructor's body runs, so the asset folder is there
    // when the files are written.
    Env env{360, 640};
};

// A registration that fails to read, and the start of the error it must log.
template <class Register>
struct Failure {
    const char* what;
    // A generic lambda, since each case passes it a different bundle type. Every lambda has its
    // own type, which is why the struct is a template.
    Register reg;
    const char* message;
};
// Before C++20 the template argument of an aggregate is not deduced. This guide lets a case be
// written without naming the type of its lambda, which cannot be spelled.
template <class Register>
Failure(const char*, Register, const char*) -> Failure<Register>;

template <std::size_t Index, class Case>
void expectLogged(Env& env, const Case& c) {
    SCOPED_TRACE(c.what);
    // A bundle type, and so a registry, of its own for each case.
    using Bundle = ScriptedBundle<std::integral_constant<std::size_t, Index>>;
    // The callback holds the case by reference, so the case must outlive the bundle; here it
    // belongs to the caller.
    Bundle bundle([&c](const Bundle& b) { c.reg(b); });
    platform::LogCapture log;
    // The load has to finish although its file failed; a failure must not leave the wait hanging.
    ASSERT_TRUE(env.await(bundle.load()));
    // The pattern has an opening quote but no closing one, so whatever follows the fixed start of
    // the message is left open.
    EXPECT_TRUE(log.contains(std::string("[Pindra] ERROR: \"") + c.message)) << log.text();
    EXPECT_EQ(bundle.getTexture("x"), nullptr);
    EXPECT_EQ(bundle.getSkeletonFactory("x"), nullptr);
}

// The cases have different types, so a loop cannot walk the tuple. The fold over the comma
// operator runs them from first to last, and each index also picks the bundle type of its case.
template <class Cases, std::size_t... Index>
void expectEachLogged(Env& env, const Cases& cases, std::index_sequence<Index...>) {
    (expectLogged<Index>(env, std::get<Index>(cases)), ...);
}

}  // namespace

TEST_F(Sources, BitmapIsRasterisedAtTheTextureScaleOrKeptAsDecoded) {
    struct Tag {};
    using Bundle = ScriptedBundle<Tag>;
    Bundle bundle([](const Bundle& b) {
        // 20 × 0.4706 = 9.41 and 10 × 0.4706 = 4.71 both go up to the next whole pixel, giving 10
        // by 5. Passing false below keeps the decoded 20 by 10.
        b.regBitmapTexture("scaled", "pictures/halves.png");
        b.regBitmapTexture("stored", "pictures/halves.png", false);
    });
    ASSERT_TRUE(env.await(bundle.load()));
    ASSERT_NE(bundle.getTexture("scaled"), nullptr);
    EXPECT_EQ(bundle.getTexture("scaled")->pixelWidth(), 10);
    EXPECT_EQ(bundle.getTexture("scaled")->pixelHeight(), 5);
    EXPECT_EQ(bundle.getTexture("stored")->pixelWidth(), 20);
    EXPECT_EQ(bundle.getTexture("stored")->pixelHeight(), 10);
}

TEST_F(Sources, CompressedTextureKeepsItsStoredSizeAndTakesTheContentScale) {
    // The width sets the scale here: 960 / 768 = 1.25, and its inverse is the 0.8 expected below.
    // This environment has its own assets, so the picture is written again.
    Env large(960, 720);
    large.assets.write("pictures/halves.wxct",
                       platform::CompressedTexture::encode(halves(), platform::CompressedTexture::Encoding::Raw));
    struct Tag {};
    using Bundle = ScriptedBundle<Tag>;
    Bundle bundle([](const Bundle& b) { b.regCompressedTexture("packed", "pictures/halves.wxct"); });
    ASSERT_TRUE(large.await(bundle.load()));
    const auto texture = bundle.getTexture("packed");
    ASSERT_NE(texture, nullptr);
    // The stored pixels are not resampled; the stage shows up in the texture's scale alone.
    EXPECT_EQ(texture->pixelWidth(), 20);
    EXPECT_EQ(texture->pixelHeight(), 10);
    EXPECT_DOUBLE_EQ(texture->scale(), 0.8);
}

TEST_F(Sources, ReadFailuresAreLoggedWithTheirOwnMessageAndTheLoadStillEnds) {
    // A missing and an undecodable bitmap share one message, while a compressed texture that
    // cannot be decoded names the texture and the reason. An atlas whose image is missing logs the
    // message of its kind of image.
    const auto cases = std::make_tuple(
        Failure{"bitmap", [](auto& b) { b.regBitmapTexture("x", "pictures/none.png"); }, "Loading texture IO error: "},
        Failure{"undecodable bitmap", [](auto& b) { b.regBitmapTexture("x", "pictures/broken.png"); },
                "Loading texture IO error: "},
        Failure{"movie", [](auto& b) { b.regMovieTexture("x", "movies/none.xml"); }, "Loading texture IO error: "},
        Failure{"compressed", [](auto& b) { b.regCompressedTexture("x", "pictures/none.wxct"); },
                "Loading compressed texture IO error: "},
        Failure{"undecodable compressed", [](auto& b) { b.regCompressedTexture("x", "pictures/broken.wxct"); },
                "Compressed texture x cannot be decoded: the compressed texture header is cut short"},
        Failure{"skeleton", [](auto& b) { b.regSkeletonFactory("x", "skeletons/none.wxsk"); },
                "Loading skeleton texture IO error: "},
        Failure{"bitmap atlas image",
                [](auto& b) { b.regBitmapTextureAtlas("x", "pictures/none.png", "atlases/Picture.xml"); },
                "Loading texture IO error: "},
        Failure{"compressed atlas",
                [](auto& b) { b.regCompressedTextureAtlas("x", "pictures/none.wxct", "atlases/Picture.xml"); },
                "Loading compressed texture IO error: "});
    // The sequence takes its length from the tuple, so a case added above is run without further
    // change.
    expectEachLogged(env, cases, std::make_index_sequence<std::tuple_size_v<decltype(cases)>>());
}

TEST_F(Sources, AnImageAtlasWhoseImageFailedKeepsItsRegionsTransparent) {
    struct Tag {};
    using Bundle = ScriptedBundle<Tag>;
    Bundle bundle([](const Bundle& b) {
        // Both atlases use the same descriptor and lack their image, so the kind of image is all
        // that can make the results differ.
        b.regBitmapTextureAtlas("image", "pictures/none.png", "atlases/Picture.xml");
        b.regCompressedTextureAtlas("packed", "pictures/none.wxct", "atlases/Picture.xml");
    });
    platform::LogCapture log;
    ASSERT_TRUE(env.await(bundle.load()));
    ASSERT_NE(bundle.getTextureAtlas("image"), nullptr);
    EXPECT_NE(bundle.getTextureAtlas("image")->getTexture("left"), nullptr);
    // A compressed atlas has no canvas of its own to fall back on.
    EXPECT_EQ(bundle.getTextureAtlas("packed"), nullptr);
}

TEST_F(Sources, MovieOfTwelveFramesGivesTwelveTexturesFirstToLast) {
    struct Tag {};
    using Bundle = ScriptedBundle<Tag>;
    Bundle bundle([](const Bundle& b) { b.regMovieTexture("twelve", "movies/twelve.xml", false); });
    ASSERT_TRUE(env.await(bundle.load()));
    const auto list = bundle.getTextureList("twelve");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 12u);
    // Sorting frame numbers as text would put 10 and 11 before 2. Widths rising from 10 to 21 show
    // that the order is numeric.
    for (int i = 0; i < 12; ++i) EXPECT_EQ((*list)[std::size_t(i)]->pixelWidth(), 10 + i);
    // A movie with several frames is found as a list and not as a single texture.
    EXPECT_EQ(bundle.getTexture("twelve"), nullptr);

    // After unloading and loading again, the list and its textures must be the same objects with
    // their storage restored, so code that kept a pointer can go on using it.
    const auto first = (*list)[0];
    bundle.unload();
    ASSERT_TRUE(env.await(bundle.load()));
    EXPECT_EQ(bundle.getTextureList("twelve"), list);
    EXPECT_EQ((*list)[0], first);
    EXPECT_TRUE(first->hasStorage());
}

TEST_F(Sources, MoviesShownAsOnePictureGiveOneTexture) {
    struct Tag {};
    using Bundle = ScriptedBundle<Tag>;
    Bundle bundle([](const Bundle& b) {
        // A single frame and the older format both end up as one texture without a list. The empty
        // movie gives neither, and its load still succeeds.
        b.regMovieTexture("single", "movies/single.xml", false);
        b.regMovieTexture("older", "movies/older.xml", false);
        b.regMovieTexture("empty", "movies/empty.xml", false);
    });
    ASSERT_TRUE(env.await(bundle.load()));
    ASSERT_NE(bundle.getTexture("single"), nullptr);
    EXPECT_EQ(bundle.getTexture("single")->pixelWidth(), 16);
    ASSERT_NE(bundle.getTexture("older"), nullptr);
    EXPECT_EQ(bundle.getTexture("older")->pixelWidth(), 30);
    EXPECT_EQ(bundle.getTextureList("older"), nullptr);
    EXPECT_EQ(bundle.getTexture("empty"), nullptr);
    EXPECT_EQ(bundle.getTextureList("empty"), nullptr);
}

TEST_F(Sources, MovieAtlasDrawsOnePictureOfEachMovieAtTheRegionOfItsFileName) {
    struct Tag {};
    using Bundle = ScriptedBundle<Tag>;
    Bundle bundle([](const Bundle& b) {
        // The first file name has a second dot: its region is "walk", not "walk.v2". Scaling is
        // off, so the canvas keeps the 40 pixels of the descriptor.
        b.regMovieTextureAtlas("clips", {"movies/walk.v2.xml", "movies/jump.xml"}, "atlases/Movies.xml", false);
    });
    ASSERT_TRUE(env.await(bundle.load()));
    const auto atlas = bundle.getTextureAtlas("clips");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->texture()->root().pixelWidth(), 40);
    EXPECT_NE(atlas->getTexture("walk"), nullptr);
    EXPECT_NE(atlas->getTexture("jump"), nullptr);
}

TEST_F(Sources, ImageAtlasWithoutAutoScaleKeepsImageAndDescriptorAtTheirStoredSize) {
    struct Tag {};
    using Bundle = ScriptedBundle<Tag>;
    Bundle bundle([](const Bundle& b) {
        // The same image and descriptor are registered twice, so the scaling flag is the one
        // difference between the two atlases.
        b.regBitmapTextureAtlas("stored", "pictures/halves.png", "atlases/Picture.xml", false);
        b.regBitmapTextureAtlas("scaled", "pictures/halves.png", "atlases/Picture.xml");
    });
    ASSERT_TRUE(env.await(bundle.load()));
    const auto stored = bundle.getTextureAtlas("stored");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->texture()->root().pixelWidth(), 20);
    EXPECT_EQ(stored->getTexture("right")->region().x, 10);
    const auto scaled = bundle.getTextureAtlas("scaled");
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->texture()->root().pixelWidth(), 9);  // 20 × 0.4706 = 9.41, fractions dropped
    EXPECT_NEAR(scaled->getTexture("right")->region().x, 4.70588, 1e-4);
}

TEST_F(Sources, CompressedAtlasUploadsTheFileBesideTheUnscaledDescriptor) {
    struct Tag {};
    using Bundle = ScriptedBundle<Tag>;
    Bundle bundle([](const Bundle& b) { b.regCompressedTextureAtlas("packed", "pictures/halves.wxct", "atlases/Picture.xml"); });
    ASSERT_TRUE(env.await(bundle.load()));
    const auto atlas = bundle.getTextureAtlas("packed");
    ASSERT_NE(atlas, nullptr);
    // The stage would scale by 0.4706, yet both the image width and the region's x stay as stored,
    // so the two still fit each other.
    EXPECT_EQ(atlas->texture()->root().pixelWidth(), 20);
    EXPECT_EQ(atlas->getTexture("right")->region().x, 10);
}

TEST_F(Sources, SkeletonFactoryHoldsTheScaledSkeletonAndItsAtlas) {
    struct Tag {};
    using Bundle = ScriptedBundle<Tag>;
    Bundle bundle([](const Bundle& b) {
        // The names used for lookup inside each factory match the "name" in the skeleton data, not
        // the file path.
        b.regSkeletonFactory("hero", "skeletons/hero.wxsk");
        b.regSkeletonFactory("raw", "skeletons/raw.wxsk");
    });
    ASSERT_TRUE(env.await(bundle.load()));
    const auto factory = bundle.getSkeletonFactory("hero");
    ASSERT_NE(factory, nullptr);
    const nlohmann::json* skeleton = factory->getSkeletonData("hero");
    ASSERT_NE(skeleton, nullptr);
    EXPECT_NEAR((*skeleton)["armature"][0]["bone"][0]["global"]["x"].get<double>(), 47.0588, 1e-4);
    const auto atlas = factory->getTextureAtlas("hero");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(factory->atlasName(), "hero");
    // The atlas image goes up from 9.41 to 10 pixels, while its regions keep their fractions: 10 ×
    // 0.470588 = 4.70588.
    EXPECT_EQ(atlas->texture()->root().pixelWidth(), 10);
    EXPECT_NEAR(atlas->getTexture("arm")->region().x, 4.70588, 1e-4);
    const auto rawAtlas = bundle.getSkeletonFactory("raw")->getTextureAtlas("raw");
    ASSERT_NE(rawAtlas, nullptr);
    EXPECT_NEAR(rawAtlas->getTexture("arm")->region().width, 4.70588, 1e-4);

    // Unloading frees the pixels but leaves the factory and its atlas in place. The next load has
    // to fill that same atlas again, because skeletons already built may refer to it.
    bundle.unload();
    EXPECT_FALSE(atlas->texture()->root().hasStorage());
    ASSERT_TRUE(env.await(bundle.load()));
    EXPECT_EQ(factory->getTextureAtlas("hero"), atlas);
    EXPECT_TRUE(atlas->texture()->root().hasStorage());
}

TEST_F(Sources, SkeletonFactoryRefusesNoBytesAndLogsAFileItCannotUnpack) {
    SkeletonFactory factory;
    // No bytes at all is a caller's mistake and throws at once, before there is anything to wait
    // for.
    EXPECT_THROW(factory.load({}), std::invalid_argument);
    platform::LogCapture log;
    // These four bytes pass as the magic but have no header after them. Bad content is logged and
    // the wait ends normally, leaving the factory without data.
    ASSERT_TRUE(env.await(factory.load({'W', 'X', 'S', 'K'})));
    EXPECT_TRUE(log.contains("Skeleton cannot be unpacked"));
    EXPECT_EQ(factory.getSkeletonData("hero"), nullptr);
}
