/*
 * Checks how drawings become pixels and how atlas and skeleton descriptions are scaled to match.
 * The environment is built first in each test that scales, because the helpers take the scale from
 * the current stage and not from a parameter. The design size is 768 by 1360: the larger of the
 * two stage ratios sets the scale, and textures are not drawn above scale 1. Drawing on the main
 * thread is tested first and then serves as the reference for drawing through a worker, which
 * delivers its result on a later frame.
 */
#include "fixtures/textures_env.hpp"

#include "pindra/internal/PindraAccess.hpp"
#include "pindra/layouts/LayoutContext.hpp"
#include "pindra/textures/helpers/TextureUtil.hpp"
#include "pindra/textures/helpers/XMLUtil.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace pindra;
using namespace textures_env;

namespace {

// Draws a new instance of the kind at its design size. It takes no environment, so the caller must
// have one alive for the scale to be the expected one.
RasterPtr rasterOf(const DrawingKind& kind, bool autoScale = true, const LayoutContext* context = nullptr) {
    return TextureUtil::createRaster(Drawable(kind.instantiate()), kind.designWidth(), kind.designHeight(), autoScale,
                                     context);
}

// A pugixml document cannot be copied; returning it by value works because it can be moved.
pugi::xml_document descriptor(const char* xml) {
    pugi::xml_document document;
    document.load_string(xml);
    return document;
}

}  // namespace

TEST(TextureUtilCreateRaster, SizesOnTheSmallStageTakeTheScaledSizeUpToTheNextWholePixel) {
    Env env(360, 640);
    // 640 / 1360 = 0.4706 is just above 360 / 768 = 0.46875, so the height sets the scale.
    ASSERT_NEAR(internal::PindraAccess::textureScale(env.pindra), 0.470588, 1e-6);
    struct Case {
        std::shared_ptr<CountedKind> kind;
        bool autoScale;
        int width, height;
    };
    // 100 × 0.4706 = 47.06 becomes 48, and the banner's 309 by 73 gives 145.41 by 34.35, which
    // becomes 146 by 35. Without scaling the banner keeps its design size.
    for (const Case& c : {Case{square(), true, 48, 48}, Case{banner(), true, 146, 35}, Case{banner(), false, 309, 73}}) {
        SCOPED_TRACE(c.kind->qualifiedName() + (c.autoScale ? " scaled" : " unscaled"));
        const RasterPtr raster = rasterOf(*c.kind, c.autoScale);
        EXPECT_EQ(raster->width, c.width);
        EXPECT_EQ(raster->height, c.height);
    }
}

TEST(TextureUtilCreateRaster, AFullScreenDrawingIsExactlyAsTallAsAStageWhoseHeightSetsTheScale) {
    struct Case {
        int stageWidth, stageHeight;
        int width;  // the height is the stage's
    };
    // 1360 × (960 / 1360) is 960.0000000000001 in floating point: still 960 rows.
    for (const Case& c : {Case{540, 960, 543}, Case{270, 480, 272}, Case{450, 800, 452}, Case{720, 1280, 723}}) {
        SCOPED_TRACE(std::to_string(c.stageWidth) + " x " + std::to_string(c.stageHeight));
        Env env(c.stageWidth, c.stageHeight);
        const LayoutContext centred("bottom", "center");
        // For the stage of 540 by 960 the width is 768 × 0.70588 = 542.1, so 543. The height must
        // not be taken up the same way, or rounding error alone would add a row.
        const RasterPtr raster = rasterOf(*background(), true, &centred);
        EXPECT_EQ(raster->width, c.width);
        EXPECT_EQ(raster->height, c.stageHeight);
        // The raster is a little wider than the stage; the window cut from it has to match the
        // stage exactly.
        const Rectangle window = centred.getTextureRect(raster->width, raster->height);
        EXPECT_DOUBLE_EQ(window.width, c.stageWidth);
        EXPECT_DOUBLE_EQ(window.height, c.stageHeight);
        EXPECT_EQ(alphaOf(raster->at(0, c.stageHeight - 1)), 255u);  // drawn to the last row
    }
}

TEST(TextureUtilCreateRaster, DrawsScaledFromTheTopLeftOverTransparentWhite) {
    Env env(360, 640);
    const RasterPtr raster = rasterOf(*square());
    EXPECT_EQ(raster->at(0, 0), RED);
    // The square ends at 47.06, which makes column and row 46 the last ones it covers fully.
    EXPECT_EQ(raster->at(46, 46), RED);
    // 100 × 0.4706 covers only a sliver of the last column.
    EXPECT_LT(alphaOf(raster->at(47, 20)), 64u);
}

TEST(TextureUtilCreateRaster, UnscaledDrawingIsDrawnUntransformed) {
    Env env(360, 640);
    const RasterPtr raster = rasterOf(*banner(), false);
    EXPECT_EQ(raster->at(0, 0), BLUE);
    // The last pixel of 309 by 73 is still solid, so nothing was shrunk or shifted.
    EXPECT_EQ(raster->at(308, 72), BLUE);
}

TEST(TextureUtilCreateRaster, BackgroundOnTheSmallStageMovesOnePixelLeftAndIsClippedToTheStage) {
    Env env(360, 640);
    const LayoutContext centred("top", "center");
    const RasterPtr raster = rasterOf(*background(), true, &centred);
    // 768 × 0.4706 = 361.41 goes up to 362, two pixels more than the stage. Centring splits them,
    // which gives the shift of one pixel to the left.
    ASSERT_EQ(raster->width, 362);
    ASSERT_EQ(raster->height, 640);
    EXPECT_EQ(raster->at(0, 10), RED);
    EXPECT_EQ(raster->at(359, 10), RED);
    // The drawing is moved so that its visible part starts at column 0. The two columns past the
    // stage's 360 stay blank although the background would reach into them.
    for (int x : {360, 361}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(raster->at(x, 10), platform::TRANSPARENT_WHITE);
        EXPECT_EQ(raster->at(x, 600), platform::TRANSPARENT_WHITE);
    }
}

TEST(TextureUtilCreateRaster, BackgroundOnAWideStageShowsTheAlignedWindowAtTheTop) {
    Env env(800, 900);
    struct Case {
        const char* vAlign;
        std::uint32_t topRow;
    };
    // The drawing is red above design row 496; "bottom" moves it up by exactly that much.
    for (const Case& c : {Case{"bottom", GREEN}, Case{"top", RED}}) {
        SCOPED_TRACE(c.vAlign);
        const LayoutContext context(c.vAlign, "center");
        const RasterPtr raster = rasterOf(*background(), true, &context);
        // The stage ratio is 800 / 768 = 1.04, above 1, so the raster keeps the design size. The
        // stage shows 900 / 1.04 = 864 of its rows, which leaves 1360 - 864 = 496 to be cut.
        ASSERT_EQ(raster->width, 768);
        ASSERT_EQ(raster->height, 1360);
        EXPECT_EQ(raster->at(100, 0), c.topRow);
        // Row 863 is the last visible one and green for both alignments: it shows design row 1359
        // for "bottom" and 863 for "top", both below the red part. From row 864 on the raster is
        // blank.
        EXPECT_EQ(raster->at(100, 863), GREEN);
        EXPECT_EQ(raster->at(100, 864), platform::TRANSPARENT_WHITE);
        EXPECT_EQ(raster->at(100, 1359), platform::TRANSPARENT_WHITE);
    }
}

TEST(TextureUtilCreateRaster, EmptyAlignmentsOfTheCroppingContextComeFromTheGlobalOne) {
    Env env(800, 900);
    // With "bottom" taken from here the first row is green; a fallback to "top" would make it red,
    // as in the test before.
    env.pindra.setLayoutContext(768, 1360, "bottom", "center");
    const LayoutContext unset("", "");
    const RasterPtr raster = rasterOf(*background(), true, &unset);
    EXPECT_EQ(raster->at(100, 0), GREEN);
}

TEST(TextureUtilCreateRaster, ARasterGivenUnscaledComesBackAsTheSameObject) {
    Env env(360, 640);
    auto picture = std::make_shared<platform::Raster>(7, 3, RED);
    // Nothing needs redrawing, so the raster is passed through without a copy and caller and
    // result share its pixels.
    EXPECT_EQ(TextureUtil::createRaster(Drawable(picture), 7, 3, false), picture);
}

TEST(TextureUtilCreateRaster, ARasterGivenScaledIsDrawnIntoANewRaster) {
    Env env(360, 640);
    auto picture = std::make_shared<platform::Raster>(20, 10, RED);
    const RasterPtr raster = TextureUtil::createRaster(Drawable(picture), 20, 10, true);
    // Scaling must not touch the picture that was passed in, since its owner may still use it.
    EXPECT_NE(raster, picture);
    EXPECT_EQ(raster->width, 10);
    EXPECT_EQ(raster->height, 5);
    EXPECT_EQ(raster->at(4, 2), RED);
}

TEST(TextureUtilCreateRaster, IntoAGivenCanvasAtAPositionWithoutAllocating) {
    Env env(360, 640);
    auto canvas = std::make_shared<platform::Raster>(200, 100, platform::TRANSPARENT_WHITE);
    // The position is in canvas pixels and is not scaled: the square starts at x = 100, not at 47.
    // It covers 47.06 pixels from there, so column 145 is red and column 149 blank.
    const RasterPtr result = TextureUtil::createRaster(Drawable(square()->instantiate()), 100, 100, true, nullptr,
                                                       canvas, platform::Point{100, 20});
    // The canvas itself comes back at its own size, not cut down to the drawing.
    EXPECT_EQ(result, canvas);
    EXPECT_EQ(canvas->width, 200);
    // The column just left of the position must stay as it was, because other drawings may share
    // the canvas.
    EXPECT_EQ(canvas->at(99, 30), platform::TRANSPARENT_WHITE);
    EXPECT_EQ(canvas->at(101, 21), RED);
    EXPECT_EQ(canvas->at(145, 66), RED);
    EXPECT_EQ(canvas->at(149, 30), platform::TRANSPARENT_WHITE);
}

TEST(XMLUtilAdjustAtlasXML, ScalesEveryRegionByTheTextureScaleWithoutRounding) {
    Env env(360, 640);
    pugi::xml_document document = descriptor(
        R"(<atlas><SubTexture name="a" x="100" y="0" width="100" height="100" frameX="-2" frameWidth="104"/></atlas>)");
    // Changes the document in place, so the region is read from the same document afterwards.
    XMLUtil::adjustAtlasXML(document);
    const pugi::xml_node region = document.document_element().child("SubTexture");
    const double t = 640.0 / 1360.0;  // the larger of the two stage ratios
    EXPECT_NEAR(region.attribute("x").as_double(), 47.0588235, 1e-6);
    // Zero stays exactly zero, so it can be compared without a tolerance.
    EXPECT_EQ(region.attribute("y").as_double(), 0);
    EXPECT_DOUBLE_EQ(region.attribute("width").as_double(), 100 * t);
    EXPECT_DOUBLE_EQ(region.attribute("height").as_double(), 100 * t);
    EXPECT_DOUBLE_EQ(region.attribute("frameX").as_double(), -2 * t);
    EXPECT_DOUBLE_EQ(region.attribute("frameWidth").as_double(), 104 * t);
    // Attributes the descriptor left out are not added, so a missing frame value stays
    // distinguishable from a zero.
    EXPECT_FALSE(region.attribute("frameY"));
    EXPECT_FALSE(region.attribute("frameHeight"));
    EXPECT_STREQ(region.attribute("name").value(), "a");
}

TEST(XMLUtilAtlasExtent, CoversEveryRegionAndDropsFractionsForTheCanvas) {
    Env env(360, 640);
    pugi::xml_document document = descriptor(R"(<atlas>
        <SubTexture name="a" x="0" y="0" width="100" height="100"/>
        <SubTexture name="unused" x="800" y="50" width="100" height="300"/>
    </atlas>)");
    // The extent is measured on the document as it stands, so scaling comes first; the other order
    // would give 900 by 350.
    XMLUtil::adjustAtlasXML(document);
    const XMLUtil::Extent extent = XMLUtil::atlasExtent(document);
    // The far region decides both sides: (800 + 100) × 0.4706 = 423.53 and (50 + 300) × 0.4706 =
    // 164.71. It counts even though no drawing uses it.
    EXPECT_NEAR(extent.width, 423.529, 1e-3);
    EXPECT_EQ(int(extent.width), 423);
    EXPECT_NEAR(extent.height, 164.706, 1e-3);
}

TEST(TextureUtilSkeletonScaling, ScalesPositionsByTextureScaleOverContentScale) {
    Env env(360, 640);
    // Some of the objects have just an x or just a y, and the second frame lacks pivot and
    // transform, so scaling has to cope with whatever is absent.
    nlohmann::json data = nlohmann::json::parse(R"({"name": "hero", "armature": [{
        "bone": [{"name": "arm", "global": {"x": 10, "y": 20, "skX": 5}, "transform": {"x": 2, "y": 4}}],
        "animation": [{"timeline": [{"originPivot": {"x": 10, "y": 0}, "originTransform": {"x": 0, "y": 10},
            "frame": [{"global": {"x": 10}, "pivot": {"y": 10}, "transform": {"x": 10, "y": 10}},
                      {"global": {"x": 20}}]}]}],
        "skin": [{"slot": [{"display": [{"pivot": {"x": 10, "y": 10}, "transform": {"x": 10, "y": 20}}]}]}]}]})");
    TextureUtil::adjustSkeletonData(data);
    // The content scale is 1 on this stage, so the factor comes down to the texture scale.
    const double k = 640.0 / 1360.0;
    const auto& armature = data["armature"][0];
    EXPECT_DOUBLE_EQ(armature["bone"][0]["global"]["x"].get<double>(), 10 * k);
    EXPECT_DOUBLE_EQ(armature["bone"][0]["global"]["y"].get<double>(), 20 * k);
    // Positions are scaled, but skX in the same object must keep its value.
    EXPECT_EQ(armature["bone"][0]["global"]["skX"].get<double>(), 5);
    EXPECT_DOUBLE_EQ(armature["bone"][0]["transform"]["y"].get<double>(), 4 * k);
    const auto& timeline = armature["animation"][0]["timeline"][0];
    EXPECT_DOUBLE_EQ(timeline["originPivot"]["x"].get<double>(), 10 * k);
    EXPECT_DOUBLE_EQ(timeline["originTransform"]["y"].get<double>(), 10 * k);
    EXPECT_DOUBLE_EQ(timeline["frame"][0]["pivot"]["y"].get<double>(), 10 * k);
    EXPECT_DOUBLE_EQ(timeline["frame"][1]["global"]["x"].get<double>(), 20 * k);
    EXPECT_DOUBLE_EQ(armature["skin"][0]["slot"][0]["display"][0]["transform"]["y"].get<double>(), 20 * k);
}

TEST(TextureUtilSkeletonScaling, OnALargeStageTheFactorUndoesTheContentScale) {
    Env env(960, 720);
    nlohmann::json atlas = nlohmann::json::parse(
        R"({"imagePath": "hero.png", "SubTexture": [{"name": "arm", "x": 10, "y": 20, "width": 30}]})");
    // Every region field that is present is divided by 0.8: 10 becomes 12.5 and 30 becomes 37.5.
    // The missing height is not added, and fields outside the regions are left alone.
    TextureUtil::adjustTextureAtlasRawData(atlas);
    // Texture scale 1 over content scale 0.8.
    EXPECT_DOUBLE_EQ(atlas["SubTexture"][0]["x"].get<double>(), 12.5);
    EXPECT_DOUBLE_EQ(atlas["SubTexture"][0]["width"].get<double>(), 37.5);
    EXPECT_FALSE(atlas["SubTexture"][0].contains("height"));
    EXPECT_EQ(atlas["imagePath"], "hero.png");
}

namespace {

// What `createRasterOffThread` hands back, once the frame after the call has delivered it.
RasterPtr rasterOffThread(Env& env, const Drawable& drawing, double w, double h, const LayoutContext* context,
                          RasterPtr canvas = nullptr, std::optional<platform::Point> position = std::nullopt) {
    // The callback writes into this local variable, so it has to run before the function returns;
    // the frame below sees to that.
    RasterPtr result;
    TextureUtil::createRasterOffThread(drawing, w, h, true, context, std::move(canvas), position,
                                       [&](TextureUtil::DrawnRaster drawn) { result = std::move(drawn.raster); });
    // Even a drawing that is finished early must not be handed over inside the call, so callers
    // can rely on their own code running first.
    EXPECT_EQ(result, nullptr) << "delivered on a later frame";
    env.rt.runFor(env.rt.frameIntervalMs());
    return result;
}

}  // namespace

TEST(TextureUtilCreateRasterOffThread, GivesExactlyThePixelsOfTheMainThreadsDrawing) {
    // The first stage draws at 0.4706. The second is larger than the design, with 1920 / 1360 =
    // 1.41, so its textures are drawn at scale 1.
    for (auto [width, height] : {std::pair{360, 640}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Env env(width, height);
        const LayoutContext centred("top", "center");
        using Case = std::pair<std::shared_ptr<CountedKind>, const LayoutContext*>;
        for (auto [kind, context] : {Case{square(), nullptr}, Case{banner(), nullptr}, Case{background(), &centred}}) {
            SCOPED_TRACE(kind->qualifiedName());
            const RasterPtr direct = rasterOf(*kind, true, context);
            const RasterPtr offThread =
                rasterOffThread(env, Drawable(kind->instantiate()), kind->designWidth(), kind->designHeight(), context);
            ASSERT_NE(offThread, nullptr);
            EXPECT_EQ(offThread->width, direct->width);
            // Comparing inside EXPECT_TRUE keeps a failure from printing the contents of two large
            // pixel vectors.
            EXPECT_TRUE(offThread->pixels == direct->pixels);
        }
    }
}

TEST(TextureUtilCreateRasterOffThread, DrawingsSharingACanvasLandAsIfDrawnOneAfterAnother) {
    Env env(360, 640);
    struct Placed {
        std::shared_ptr<CountedKind> kind;
        platform::Point at;
    };
    using Case = std::vector<Placed>;
    // Apart; then overlapping over parts of their rows, at fractions of a pixel so that their
    // soft edges blend, the banner's rows wider than a square's.
    for (const Case& placed : {Case{{square(), {10, 20}}, {square(), {100, 20}}, {square(), {180, 40}}},
                               Case{{square(), {10.5, 20.25}}, {square(), {40.5, 30.75}}, {banner(), {30.25, 60.5}},
                                    {square(), {150.5, 50.5}}}}) {
        SCOPED_TRACE(placed.size());
        // The reference is painted in order on the main thread. It is premultiplied, so soft edges
        // blend without converting back and forth between drawings.
        const RasterPtr direct = std::make_shared<platform::Raster>(platform::blankPremultiplied(200, 100));
        // In the first case the third square starts at x = 180 and would end at 227, beyond the
        // canvas width of 200, so cutting at the edge is covered as well.
        for (const Placed& p : placed)
            TextureUtil::createRaster(Drawable(p.kind->instantiate()), p.kind->designWidth(), p.kind->designHeight(),
                                      true, nullptr, direct, p.at);
        // Works on a copy, because the premultiplied reference is still needed for the other half
        // of the combinations.
        platform::Raster directStraight = *direct;
        platform::toStraightAlpha(directStraight, platform::TRANSPARENT_WHITE);
        // A canvas held straight takes the same patches and ends as the premultiplied one turned
        // straight; patches land over a drawing painted at once on the main thread as well.
        for (const bool premultiplied : {true, false})
            for (const bool firstAtOnce : {false, true}) {
                SCOPED_TRACE(std::string(premultiplied ? "premultiplied" : "straight") +
                             (firstAtOnce ? ", the first at once" : ""));
                // Each combination gets a new canvas, so nothing painted in an earlier turn can
                // hide a missing patch.
                const RasterPtr shared = TextureUtil::blankCanvas(200, 100, premultiplied);
                int delivered = 0;
                for (const Placed& p : placed) {
                    const Drawable drawing(p.kind->instantiate());
                    const double w = p.kind->designWidth(), h = p.kind->designHeight();
                    // Compares addresses and not contents, since several entries hold the same
                    // kind of square. This works because p is a reference into the vector.
                    if (firstAtOnce && &p == &placed.front()) {
                        TextureUtil::createRaster(drawing, w, h, true, nullptr, shared, p.at);
                        // A drawing made at once has no callback, so it is counted by hand to keep
                        // the total comparable.
                        ++delivered;
                        continue;
                    }
                    // All drawings are requested before a frame runs, so their order on the canvas
                    // has to follow the order of the calls and not which worker finishes first.
                    TextureUtil::createRasterOffThread(drawing, w, h, true, nullptr, shared, p.at,
                                                       [&](TextureUtil::DrawnRaster drawn) {
                                                           EXPECT_EQ(drawn.raster, shared);
                                                           ++delivered;
                                                       });
                }
                // One frame has to deliver every patch, however many were requested.
                env.rt.runFor(env.rt.frameIntervalMs());
                EXPECT_EQ(delivered, int(placed.size()));
                // Taking patches must not switch the canvas to the other alpha form, which the
                // comparison below depends on.
                EXPECT_EQ(shared->premultiplied, premultiplied);
                EXPECT_TRUE(shared->pixels == (premultiplied ? direct->pixels : directStraight.pixels));
            }
    }
}

TEST(TextureUtilBlankCanvas, IsClearedOffTheMainThreadAndTakesDrawingsAsSoonAsItIsMade) {
    Env env(360, 640);
    const RasterPtr cleared = TextureUtil::blankCanvas(7, 5);
    // Size and alpha form are set as soon as the call returns; just the clearing may still be
    // under way.
    EXPECT_EQ(cleared->width, 7);
    EXPECT_TRUE(cleared->premultiplied);
    // The pixels are read directly below, so the test has to wait for the clearing first.
    TextureUtil::awaitPixels(cleared);
    EXPECT_EQ(cleared->pixels, std::vector<std::uint32_t>(35, 0u));
    // A canvas without area is an empty raster and not null, so it can be used without a check for
    // null.
    EXPECT_TRUE(TextureUtil::blankCanvas(0, 5)->empty());
    const RasterPtr straight = TextureUtil::blankCanvas(2, 3, false);
    EXPECT_FALSE(straight->premultiplied);
    TextureUtil::awaitPixels(straight);
    // Blank means all zero for a premultiplied canvas, but transparent white for a straight one.
    EXPECT_EQ(straight->pixels, std::vector<std::uint32_t>(6, platform::TRANSPARENT_WHITE));

    const platform::Point at{30, 10};
    // This reference is cleared on the main thread, so it does not depend on the deferred clearing
    // under test.
    const auto reference = std::make_shared<platform::Raster>(platform::blankPremultiplied(200, 100));
    TextureUtil::createRaster(Drawable(square()->instantiate()), 100, 100, true, nullptr, reference, at);
    // Painted at once, on the main thread and through a worker, without waiting for the clearing.
    const RasterPtr onMain = TextureUtil::blankCanvas(200, 100);
    TextureUtil::createRaster(Drawable(square()->instantiate()), 100, 100, true, nullptr, onMain, at);
    // No wait is needed before this read: the drawing must itself have waited for the clearing, or
    // the late clearing would wipe out the square.
    EXPECT_TRUE(onMain->pixels == reference->pixels);
    const RasterPtr offThread = TextureUtil::blankCanvas(200, 100);
    bool delivered = false;
    TextureUtil::createRasterOffThread(Drawable(square()->instantiate()), 100, 100, true, nullptr, offThread, at,
                                       [&](TextureUtil::DrawnRaster) { delivered = true; });
    env.rt.runFor(env.rt.frameIntervalMs());
    // Stops here if nothing was delivered, since the pixels might then still be in a worker's
    // hands.
    ASSERT_TRUE(delivered);
    EXPECT_TRUE(offThread->pixels == reference->pixels);
}
