/*
 * Renders small scenes through the software renderer and compares single pixels, or whole frames,
 * with values worked out by hand or taken from another rendering. A test builds a SoftwareScene,
 * hangs objects under its root, calls frame() and only then reads pixels, since changes to the
 * tree show up with the next frame. Beyond placement, blending and clipping, the tests count
 * batches and glow builds, and they drop textures or the whole context to see the picture come
 * back. The font registry is shared between tests, so those that draw text clear it first.
 */
#include "fixtures/display_scene.hpp"

#include "platform/core/Log.hpp"
#include "platform/display/GlowFilter.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/TextField.hpp"
#include "platform/files/AppFiles.hpp"
#include "platform/text/BitmapFont.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;
using fixtures::BACKGROUND;
using fixtures::near;

namespace {

// 20 × 10: red on the left half, blue on the right.
std::shared_ptr<ConcreteTexture> twoHalves() {
    std::vector<std::uint32_t> pixels(200);
    // Pixels are stored row by row, so (x, y) lies at y * 20 + x: (12, 1) is entry 32 and blue,
    // because 12 is not below 10.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) pixels[static_cast<std::size_t>(y * 20 + x)] = x < 10 ? 0xFFFF0000 : 0xFF0000FF;
    return ConcreteTexture::fromPixels({20, 10, pixels.data()});
}

}  // namespace

TEST(RenderScreenshot, ImageAtItsPlaceAndSize) {
    fixtures::SoftwareScene scene;
    auto image = std::make_shared<Image>(twoHalves());
    image->setX(40);
    image->setY(30);
    // The 20 × 10 texture is stretched four times each way and covers x 40 to 120 and y 30 to 70,
    // with the colours meeting at x = 80. The samples lie 5 pixels inside the edges and the seam,
    // and 3 pixels outside the edges, so filtering at a border cannot decide the result.
    image->setWidth(80);
    image->setHeight(40);
    scene.root->addChild(image);
    scene.frame();
    EXPECT_TRUE(near(scene.pixel(45, 35), 0xFF0000));
    EXPECT_TRUE(near(scene.pixel(75, 65), 0xFF0000));
    EXPECT_TRUE(near(scene.pixel(85, 35), 0x0000FF));
    EXPECT_TRUE(near(scene.pixel(115, 65), 0x0000FF));
    EXPECT_TRUE(near(scene.pixel(37, 50), BACKGROUND));
    EXPECT_TRUE(near(scene.pixel(123, 50), BACKGROUND));
    EXPECT_TRUE(near(scene.pixel(80, 27), BACKGROUND));
    EXPECT_TRUE(near(scene.pixel(80, 73), BACKGROUND));
}

TEST(RenderScreenshot, NegativeScaleMirrors) {
    fixtures::SoftwareScene scene;
    auto image = std::make_shared<Image>(twoHalves());
    // The width becomes 20 * 4 = 80, laid out leftwards from x = 120 to x = 40. Screen x = 110
    // shows texture column (120 - 110) / 4 = 2.5, which is red, and x = 50 shows column 17.5,
    // which is blue.
    image->setScaleX(-4);
    image->setScaleY(4);
    image->setX(120);  // mirrored, the image lies left of its position
    image->setY(20);
    scene.root->addChild(image);
    scene.frame();
    EXPECT_TRUE(near(scene.pixel(50, 40), 0x0000FF));
    EXPECT_TRUE(near(scene.pixel(110, 40), 0xFF0000));
    EXPECT_TRUE(near(scene.pixel(125, 40), BACKGROUND));
}

TEST(RenderScreenshot, AlphaBlendsAndOpaqueDrawingDoesNot) {
    fixtures::SoftwareScene scene;
    auto faded = std::make_shared<Quad>(50, 50, 0xFFFFFF);
    faded->setAlpha(0.5);
    scene.root->addChild(faded);
    // A half-transparent texture drawn without blending replaces what lies beneath.
    auto opaque = std::make_shared<Image>(fixtures::solidTexture(4, 4, 0x80FF0000));
    opaque->setBlendMode(BlendMode::None);
    opaque->setX(100);
    opaque->setWidth(50);
    opaque->setHeight(50);
    scene.root->addChild(opaque);
    auto blended = std::make_shared<Image>(fixtures::solidTexture(4, 4, 0x80FF0000));
    blended->setX(100);
    blended->setY(100);
    blended->setWidth(50);
    blended->setHeight(50);
    scene.root->addChild(blended);
    scene.frame();
    // White at half alpha adds about 0x80 to half of the background. The expected 0x90 therefore
    // goes with background channels near 0x20, and the wider tolerance leaves room for rounding in
    // the blend.
    EXPECT_TRUE(near(scene.pixel(25, 25), 0x909090, 6));
    // With blending off the red arrives at full strength, not scaled by the texture's alpha of
    // 0x80.
    EXPECT_TRUE(near(scene.pixel(125, 25), 0xFF0000, 4));
    // The same texture blended: red is 0x80 plus half the background, while green and blue keep
    // only that half, about 0x10.
    EXPECT_TRUE(near(scene.pixel(125, 125), 0x8F1010, 6));
}

TEST(RenderScreenshot, SolidQuadsInsideAnImageBatchKeepTheirColour) {
    fixtures::SoftwareScene scene;
    auto atlas = fixtures::halvesAtlas(0xFFFF0000, 0xFFFFFFFF);
    // Sets the width and height after the object has its content, so a 1 × 1 quad and an atlas
    // region both end up 40 × 40. Objects are placed 50 apart, which leaves a strip of 10 pixels
    // of background between neighbours.
    const auto addAt = [&](std::shared_ptr<DisplayObject> object, double x) {
        object->setX(x);
        object->setWidth(40);
        object->setHeight(40);
        scene.root->addChild(object);
    };
    addAt(std::make_shared<Image>(atlas->getTexture("left")), 0);
    addAt(std::make_shared<Quad>(1, 1, 0x00FF00), 50);
    auto faded = std::make_shared<Quad>(1, 1, 0x0000FF);
    faded->setAlpha(0.5);
    addAt(faded, 100);
    addAt(std::make_shared<Image>(atlas->getTexture("left")), 150);
    scene.frame();
    // Images and quads alternate, so a quad that needed a texture state of its own would break the
    // batch. One batch for all four objects shows that the quads were drawn together with the
    // atlas.
    EXPECT_EQ(scene.display.painter().batchesLastFrame(), 1);
    EXPECT_TRUE(near(scene.pixel(20, 20), 0xFF0000));
    // Close to the quad's corner at (50, 0), where a wrong texture coordinate would let
    // neighbouring atlas pixels bleed in before it showed in the middle.
    EXPECT_TRUE(near(scene.pixel(52, 2), 0x00FF00));
    EXPECT_TRUE(near(scene.pixel(70, 20), 0x00FF00));
    // Half blue over the background: the quad's alpha has to survive the batch it shares with
    // opaque images.
    EXPECT_TRUE(near(scene.pixel(120, 20), 0x101090, 6));
    EXPECT_TRUE(near(scene.pixel(170, 20), 0xFF0000));
    EXPECT_TRUE(near(scene.pixel(45, 20), BACKGROUND));
}

TEST(RenderScreenshot, NestedClipsDrawOnlyInsideTheIntersection) {
    fixtures::SoftwareScene scene;
    auto outer = std::make_shared<DisplayObjectContainer>();
    outer->setClipRect(Rectangle{20, 20, 100, 100});
    auto inner = std::make_shared<DisplayObjectContainer>();
    inner->setX(60);
    inner->setY(60);
    // The clip is given in the container's own coordinates, so on screen it covers 60 to 160 both
    // ways. Together with the outer clip of 20 to 120 that leaves 60 to 120, although the green
    // quad itself reaches to 260.
    inner->setClipRect(Rectangle{0, 0, 100, 100});
    inner->addChild(std::make_shared<Quad>(200, 200, 0x00FF00));
    outer->addChild(inner);
    scene.root->addChild(outer);
    scene.frame();
    EXPECT_TRUE(near(scene.pixel(90, 90), 0x00FF00));
    // Three pixels inside the far corner of the intersection; the next sample lies three pixels
    // beyond its right edge.
    EXPECT_TRUE(near(scene.pixel(117, 117), 0x00FF00));
    EXPECT_TRUE(near(scene.pixel(123, 90), BACKGROUND));  // outside the outer clip
    EXPECT_TRUE(near(scene.pixel(55, 90), BACKGROUND));   // outside the inner clip
    EXPECT_TRUE(near(scene.pixel(170, 170), BACKGROUND));

    // Clips that do not meet show nothing, and a later sibling is not clipped.
    inner->setX(150);
    // Lies at 0 to 10, outside both clips, so it is visible only if the clips were undone after
    // the containers were drawn.
    scene.root->addChild(std::make_shared<Quad>(10, 10, 0xFFFFFF));
    scene.frame();
    EXPECT_TRUE(near(scene.pixel(160, 30), BACKGROUND));
    EXPECT_TRUE(near(scene.pixel(110, 110), BACKGROUND));
    EXPECT_TRUE(near(scene.pixel(5, 5), 0xFFFFFF));
}

TEST(RenderScreenshot, GlowSurroundsAnImageBeneathIt) {
    fixtures::SoftwareScene scene;
    auto image = std::make_shared<Image>(fixtures::solidTexture(40, 40, 0xFF0000FF));
    image->setX(80);
    image->setY(80);
    auto glow = std::make_shared<GlowFilter>(0xFFFF00, 1, 8);
    image->setFilter(glow);
    scene.root->addChild(image);
    scene.frame();
    EXPECT_TRUE(near(scene.pixel(100, 100), 0x0000FF));  // the image covers its glow
    // Just outside the edge the halo shows yellow over the background; far away nothing.
    const std::uint32_t edge = scene.pixel(122, 100);
    EXPECT_GT((edge >> 16) & 0xFF, 0x60u);
    EXPECT_GT((edge >> 8) & 0xFF, 0x60u);
    // Yellow has no blue, so blue has to stay low while red and green rise well above the
    // background.
    EXPECT_LT(edge & 0xFF, 0x40u);
    EXPECT_TRUE(near(scene.pixel(150, 100), BACKGROUND));
    EXPECT_TRUE(near(scene.pixel(100, 40), BACKGROUND));

    // Built once, not every frame.
    scene.frame();
    // Neither the filter nor the image changed between the two frames, so the second one must
    // reuse the glow of the first.
    EXPECT_EQ(glow->builds(), 1);
}

TEST(RenderScreenshot, ReleasedTextureShowsNewPixelsAfterUpload) {
    fixtures::SoftwareScene scene;
    auto texture = fixtures::solidTexture(8, 8, 0xFFFF0000);
    auto image = std::make_shared<Image>(texture);
    image->setScaleX(5);
    image->setScaleY(5);
    scene.root->addChild(image);
    scene.frame();
    EXPECT_TRUE(near(scene.pixel(20, 20), 0xFF0000));

    // The image keeps pointing at the texture while its storage is gone. The frame in between must
    // leave the background showing and must not stop later frames from drawing.
    texture->releaseStorage();
    EXPECT_FALSE(texture->hasStorage());
    scene.frame();
    EXPECT_TRUE(near(scene.pixel(20, 20), BACKGROUND));

    const auto green = fixtures::solidPixels(8, 8, 0xFF00FF00);
    // The upload has to bring the storage back by itself: nobody calls setTexture, and the last
    // check confirms that the image still holds the same texture object.
    ASSERT_TRUE(texture->upload({8, 8, green.data()}));
    scene.frame();
    EXPECT_TRUE(near(scene.pixel(20, 20), 0x00FF00));
    EXPECT_EQ(image->texture(), texture);
}

TEST(RenderScreenshot, AHeadlessResizeLosesTheContextAndDrawsTheSceneAgain) {
    fixtures::SoftwareScene scene;
    const auto red = fixtures::solidPixels(8, 8, 0xFFFF0000);
    auto texture = ConcreteTexture::fromPixels({8, 8, red.data()});
    // What owns pixels sends them again once the context is back, as after any loss.
    int contexts = 0;
    // Declared after the texture and the pixels that its callback refers to, so it is destroyed
    // before them. The callback counts as well, to tell one new context from several.
    ScopedListener reupload = scene.renderer->addEventListener(RendererEvent::CONTEXT_CREATED, [&](Event&) {
        ++contexts;
        texture->upload({8, 8, red.data()});
    });
    auto image = std::make_shared<Image>(texture);
    image->setX(200);
    image->setY(150);
    image->setScaleX(5);
    image->setScaleY(5);
    scene.root->addChild(image);
    scene.root->addChild(std::make_shared<Quad>(20, 20, 0x00FF00));

    LogCapture log;
    scene.target.resize(300, 250);
    // The context is gone as soon as the target is resized, before a frame is drawn.
    EXPECT_FALSE(scene.display.hasContext());
    scene.frame();
    scene.frame();
    // Two frames were drawn but only one context may be made: the second frame must find the first
    // one's context still usable.
    EXPECT_EQ(contexts, 1);
    // The frame read back has to follow the new size of 300 × 250, or 75000 pixels.
    EXPECT_EQ(scene.pixels.size(), 300u * 250u);
    EXPECT_TRUE(near(scene.pixel(220, 170), 0xFF0000));  // beyond the old size
    EXPECT_TRUE(near(scene.pixel(10, 10), 0x00FF00));
    EXPECT_TRUE(near(scene.pixel(120, 120), BACKGROUND));
    EXPECT_FALSE(log.contains("Cannot")) << log.text();
}

TEST(RenderScreenshot, GlowIsBuiltAgainForAnotherTextureOrNewPixelsOnly) {
    fixtures::SoftwareScene scene;
    auto first = fixtures::solidTexture(10, 10, 0xFF0000FF);
    auto image = std::make_shared<Image>(first);
    image->setX(80);
    image->setY(80);
    auto glow = std::make_shared<GlowFilter>(0xFFFF00, 1, 4);
    image->setFilter(glow);
    scene.root->addChild(image);
    // Draws a frame before reading the count, because a changed texture leads to a new glow only
    // when the image is drawn.
    const auto builds = [&] {
        scene.frame();
        return glow->builds();
    };
    EXPECT_EQ(builds(), 1);
    EXPECT_EQ(builds(), 1);
    // Another texture with as many uploads as the first: its own pixels all the same.
    auto second = fixtures::solidTexture(10, 10, 0xFF00FF00);
    // Equal generations are what makes the next step a real test: a glow remembered by generation
    // alone would be taken for current after the switch to the second texture.
    ASSERT_EQ(second->generation(), first->generation());
    image->setTexture(second);
    EXPECT_EQ(builds(), 2);
    const auto pixels = fixtures::solidPixels(10, 10, 0xFFFF0000);
    // The texture object stays the same here, and only its generation tells the new pixels from
    // the old.
    second->upload({10, 10, pixels.data()});
    EXPECT_EQ(builds(), 3);
    image->setTexture(first);
    // Going back to the first texture builds once more, so a glow made earlier for it is not kept
    // beside the current one.
    EXPECT_EQ(builds(), 4);
    EXPECT_NE(first->id(), second->id());
    EXPECT_NE(image->contentVersion(), (DisplayObject::ContentVersion{second->id(), second->generation()}));
}

TEST(RenderScreenshot, ARegionReachingAFractionPastItsTextureIsDrawnWithItsBatch) {
    fixtures::SoftwareScene scene;
    // An atlas canvas drops the fractions of its regions' extent: the lower region overhangs.
    auto canvas = fixtures::solidTexture(10, 10, 0xFFFF0000);
    // The region runs from y = 5 to 10.4 on a canvas 10 high, so it reaches 0.4 of a pixel past
    // the lower edge.
    auto overhanging = std::make_shared<SubTexture>(canvas, Rectangle{0, 5, 10, 5.4});
    auto first = std::make_shared<Image>(overhanging), second = std::make_shared<Image>(canvas);
    // Both images show the same canvas at the same scale, one through the overhanging region and
    // one whole. If the overhang got the batch rejected, the image that is in order would vanish
    // along with the other.
    for (auto& [image, x] : {std::pair{first, 20.0}, std::pair{second, 100.0}}) {
        image->setX(x);
        image->setY(20);
        image->setScaleX(4);
        image->setScaleY(4);
        scene.root->addChild(image);
    }
    LogCapture log;
    scene.frame();
    EXPECT_TRUE(near(scene.pixel(40, 30), 0xFF0000));
    EXPECT_TRUE(near(scene.pixel(120, 30), 0xFF0000));  // the rest of its batch too
    EXPECT_FALSE(log.contains("Cannot draw")) << log.text();
}

// With no font registered, text draws in the built-in font: its letters must stay sharp at the
// sizes screens use, not blur into blots.
TEST(RenderScreenshot, TheBuiltInFontDrawsSharpLetters) {
    BitmapFont::clearRegistry();
    fixtures::SoftwareScene scene;
    auto text = std::make_shared<TextField>(200, 60, "HIT", "GoodDog", 40);
    text->setColor(0xFFFFFF);
    scene.root->addChild(text);
    scene.frame();
    int sharp = 0, blurred = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            // White text over a dark grey background makes one channel enough to measure coverage.
            // From 0xF0 up a pixel counts as fully covered, above 0x30 as a half-tone, and
            // anything lower as background.
            const std::uint32_t green = (scene.pixel(x, y) >> 8) & 0xFF;
            if (green >= 0xF0) ++sharp;
            else if (green > 0x30) ++blurred;
        }
    }
    EXPECT_GT(sharp, 400) << "the letters are drawn";
    // Some half-tones along the edges are fine. With 600 sharp pixels fewer than 200 may be
    // half-tones, a share that scaled-up, smeared letters would exceed.
    EXPECT_GT(sharp, 3 * blurred) << sharp << " sharp pixels, " << blurred << " half-tones";
}

// The font's page texture is made again after a context loss from the page file read again, and
// the text comes back pixel for pixel.
TEST(RenderScreenshot, TextDrawsTheSameAfterAContextLoss) {
    BitmapFont::clearRegistry();
    // The font and its page are looked up below this directory, so it has to be set before the
    // font is loaded.
    AppFiles::setCurrent(WAXMOOR_SOURCE_DIR "/tests/platform");
    BitmapFont::registerFont(BitmapFont::load("fixtures/text_font.fnt"));
    ASSERT_TRUE(BitmapFont::isRegistered("Test Face"));
    fixtures::SoftwareScene scene;
    auto text = std::make_shared<TextField>(200, 60, "AWBV", "Test Face", 40);
    text->setColor(0xFFFFFF);
    scene.root->addChild(text);
    scene.frame();
    const std::vector<std::uint32_t> before = scene.pixels;
    // Makes sure some text is there at all, because two empty frames would also compare as equal.
    // The alpha byte is filled in first, so that only the colour decides.
    ASSERT_TRUE(std::any_of(before.begin(), before.end(),
                            [](std::uint32_t pixel) { return (pixel | 0xFF000000u) != BACKGROUND; }));

    LogCapture log;
    scene.display.loseContext();
    scene.frame();
    scene.frame();
    EXPECT_TRUE(scene.display.hasContext());
    // Compared exactly, without a tolerance: the page is read from the same file and drawn in the
    // same way.
    EXPECT_EQ(scene.pixels, before);
    EXPECT_FALSE(log.contains("cannot read its page")) << log.text();
    // Leaves no font behind for tests that expect an empty registry.
    BitmapFont::clearRegistry();
}

// Batches that gather draws from apart in the tree draw what drawing every object in tree order,
// one after another, draws: a scene of overlapping and separate images of three textures,
// translucent and opaque ones, and solid quads between them. Only rounding differs: a solid quad
// in a batch of a texture is drawn with its white texel, which SDL's software renderer rounds up
// to two levels apart from the same quad drawn on its own.
TEST(RenderScreenshot, MergedBatchesDrawWhatTreeOrderDraws) {
    fixtures::SoftwareScene scene;
    auto halves = fixtures::halvesAtlas(0xFFFF0000, 0xFFFFFFFF);
    const std::shared_ptr<Texture> textures[] = {halves->getTexture("left"), halves->getTexture("right"),
                                                 fixtures::solidTexture(6, 6, 0x800000FF),
                                                 fixtures::solidTexture(5, 9, 0xFF00C000)};
    // A fixed seed gives the same sequence in each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    // Returns a number from 0 to below - 1. The multiplication wraps around in 32 bits, and the
    // shift drops the lowest bits, which repeat after short periods in a generator of this kind.
    auto next = [&seed](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    for (int i = 0; i < 160; ++i) {
        std::shared_ptr<DisplayObject> object;
        // Of the 160 objects 23 are quads, at i = 3, 10, 17 and so on. They are spread among the
        // images so that merging has to reach across them.
        if (i % 7 == 3) {
            object = std::make_shared<Quad>(3 + next(12), 3 + next(12), next(0x1000000));
            object->setAlpha(0.4 + 0.1 * next(6));
        } else {
            object = std::make_shared<Image>(textures[next(4)]);
            object->setScaleX(1 + 0.25 * next(8));
            object->setScaleY(1 + 0.25 * next(8));
            if (i % 11 == 5) object->setBlendMode(BlendMode::None);
        }
        object->setX(next(190));
        // Positions from 0 to 189 on both axes crowd the objects enough for many to overlap, where
        // a wrong order would change the colours.
        object->setY(next(190));
        object->setRotation(i % 5 == 0 ? 0.3 : 0);
        scene.root->addChild(object);
    }
    scene.frame();
    // Copied now, together with the batch count, because the second drawing replaces both.
    const auto merged = scene.pixels;
    const int mergedBatches = scene.display.painter().batchesLastFrame();

    Painter& painter = scene.display.painter();
    scene.target.clear((BACKGROUND >> 16) & 0xFF, (BACKGROUND >> 8) & 0xFF, BACKGROUND & 0xFF);
    painter.beginFrame();
    for (std::size_t i = 0; i < scene.root->numChildren(); ++i) {
        scene.root->getChildAt(i)->draw(painter, {});
        // Flushing after each object keeps it from sharing a batch with the next, which gives the
        // plain tree order to compare with.
        painter.flush();
    }
    painter.endFrame();
    const auto inTreeOrder = scene.target.readPixels();
    const int treeOrderBatches = painter.batchesLastFrame();

    // Guards the comparison itself: with 160 batches in tree order the merged frame may use at
    // most 53, otherwise hardly any merging was put to the test.
    EXPECT_LT(mergedBatches * 3, treeOrderBatches) << "the scene leaves little to merge";
    ASSERT_EQ(merged.size(), inTreeOrder.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < merged.size(); ++i)
        if (!near(merged[i], inTreeOrder[i], 2)) ++differing;
    EXPECT_EQ(differing, 0u);
}
