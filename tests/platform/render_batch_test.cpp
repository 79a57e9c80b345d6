/*
 * Checks how display objects turn into draw batches. A frame draws the scene in tree order, and
 * the painter passes quads to a BatchQueue, which merges those of one texture and blend mode; the
 * recording backend keeps the resulting draws for the tests to read. The central rule is that a
 * quad may join an earlier batch as long as it overlaps nothing queued in between. Other tests use
 * BatchQueue, PixelBox and VertexColor directly, or follow clipping, the loss of the GPU context
 * and the creation of the root.
 */
#include "fixtures/display_scene.hpp"

#include "platform/display/Quad.hpp"
#include "platform/render/BatchQueue.hpp"
#include "platform/textures/TextureAtlas.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

using namespace platform;

namespace {

// An atlas of two 8 × 8 regions side by side.
std::shared_ptr<TextureAtlas> twoRegionAtlas() {
    // 16 × 8 pixels, opaque red, cut into two halves that share one texture, so images of either
    // region can batch together.
    return std::make_shared<TextureAtlas>(fixtures::solidTexture(16, 8, 0xFFFF0000),
                                          R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="8" height="8"/>
                                             <SubTexture name="b" x="8" y="0" width="8" height="8"/></TextureAtlas>)");
}

// Lays images out 20 to a row, 9 apart across and 7 down, taking the textures in turn: image 45
// goes to (45, 14). Images 8 high overlap the row below by one pixel, so drawing order matters
// between rows. A second call starts again at (0, 0), and textures must not be empty because of
// the modulo.
void addImages(DisplayObjectContainer& parent, const std::vector<std::shared_ptr<Texture>>& textures, int count) {
    for (int i = 0; i < count; ++i) {
        auto image = std::make_shared<Image>(textures[static_cast<std::size_t>(i) % textures.size()]);
        image->setX(i % 20 * 9);
        image->setY(i / 20 * 7);
        parent.addChild(image);
    }
}

}  // namespace

TEST(RenderColors, AChannelRoundsAsLroundDoesAndClampsItsShare) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Adding 0.5 and truncating would turn this into 1, as 0.49999999999999994 + 0.5 rounds to 1.0
    // in a double; lround gives 0.
    const double belowHalf = std::nextafter(0.5, 0.0) / 255;  // lands a hair under .5 once scaled
    const std::vector<double> shares{0,    -0.0, 1,          0.5 / 255, 1.5 / 255, 2.5 / 255, 254.5 / 255, belowHalf,
                                     0.25, 0.75, 1.0 / 3,    2.0 / 3,   0.999,     1e-300,    -0.3,        1.7,
                                     nan,  std::numeric_limits<double>::infinity()};
    for (double share : shares) {
        // NaN is singled out because clamp() lets it through and lround() has no defined result
        // for it. Shares outside the range go to its ends: -0.3 gives 0 and 1.7 gives 255.
        const auto expected = static_cast<std::uint8_t>(std::isnan(share) ? 0 : std::lround(std::clamp(share, 0.0, 1.0) * 255));
        EXPECT_EQ(VertexColor::channel(share), expected) << share;
    }
    for (int step = 0; step <= 2550; ++step) {
        const double share = step / 2550.0;
        ASSERT_EQ(VertexColor::channel(share), static_cast<std::uint8_t>(std::lround(share * 255))) << share;
    }
    // 0.5 × 255 is 127.5, which rounds up to 128. The green stays 0x66: the colour is not
    // multiplied by the alpha.
    EXPECT_EQ(VertexColor::of(0x336699, 0.5).a, 128);
    EXPECT_EQ(VertexColor::of(0x336699, 0.5).g, 0x66);
}

TEST(RenderBatching, FiveHundredAtlasImagesAreOneBatch) {
    fixtures::RecordingScene scene;
    auto atlas = twoRegionAtlas();
    auto layer = std::make_shared<DisplayObjectContainer>();
    addImages(*layer, {atlas->getTexture("a"), atlas->getTexture("b")}, 500);
    scene.root->addChild(layer);
    scene.frame();
    EXPECT_EQ(scene.batches(), 1);
    ASSERT_EQ(scene.backend->draws().size(), 1u);
    EXPECT_EQ(scene.backend->draws()[0].vertices, 2000u);
}

TEST(RenderBatching, RunsOfOneTextureOrBlendAreOneBatchEach) {
    fixtures::RecordingScene scene;
    auto atlas = twoRegionAtlas();
    auto other = fixtures::solidTexture(4, 4, 0xFF00FF00);
    auto fromAtlas = atlas->getTexture("a");

    auto runs = std::make_shared<DisplayObjectContainer>();
    addImages(*runs, {fromAtlas}, 250);
    addImages(*runs, {other}, 250);
    scene.root->addChild(runs);
    scene.frame();
    EXPECT_EQ(scene.batches(), 2);

    // An opaque image in the middle of a run, over the images after it, splits the run in two.
    runs->getChildAt(100)->setBlendMode(BlendMode::None);
    scene.frame();
    // In order: the atlas images up to the opaque one, the opaque one, the atlas images over it,
    // the other texture. Child 100 covers (0, 35) to (8, 43), and child 120, at (0, 42), lies over
    // it, so it cannot go back into the first batch.
    EXPECT_EQ(scene.batches(), 4);

    // Quads batch with quads.
    scene.root->removeChildren();
    for (int i = 0; i < 10; ++i) scene.root->addChild(std::make_shared<Quad>(5, 5, 0x123456));
    scene.frame();
    EXPECT_EQ(scene.batches(), 1);
}

// Three images in tree order, A, B and then A again (B of another texture), and where the last
// lands: the two A share a batch unless the last one overlaps B, which it must stay above.
TEST(RenderBatching, ADrawJoinsAnEarlierBatchOfItsTextureWhenNothingBetweenOverlapsIt) {
    struct Case {
        const char* what;
        double lastX, lastY;  // the first A is at (0, 0), B at (20, 0); all are 8 × 8
        std::size_t batches;
    };
    // Boxes are taken half a pixel wider on each side, so B ends at 28.5. An image at 28 begins at
    // 27.5 and counts as overlapping; one at 29 begins at 28.5, which only meets B's box, and may
    // join the first batch.
    const Case cases[] = {
        {"apart from both", 40, 0, 2},
        {"over the first A only", 4, 4, 2},
        {"over B", 24, 4, 3},
        {"touching B's edge", 28, 0, 3},
        {"a pixel beyond B's edge", 29, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::RecordingScene scene;
        auto atlas = twoRegionAtlas();
        auto other = fixtures::solidTexture(8, 8, 0xFF00FF00);
        auto place = [&](std::shared_ptr<Texture> texture, double x, double y) {
            auto image = std::make_shared<Image>(std::move(texture));
            image->setX(x);
            image->setY(y);
            scene.root->addChild(image);
        };
        place(atlas->getTexture("a"), 0, 0);
        place(other, 20, 0);
        place(atlas->getTexture("b"), c.lastX, c.lastY);
        scene.frame();
        const auto& draws = scene.backend->draws();
        ASSERT_EQ(draws.size(), c.batches);
        // 8 vertices mean both atlas images are in the first batch; 4 mean the last one had to
        // open its own.
        EXPECT_EQ(draws[0].vertices, c.batches == 2 ? 8u : 4u);
        // The atlas's batch comes first either way, then B; the last A after B where it overlaps it.
        const TextureHandle atlasHandle = atlas->texture()->root().handleIn(scene.display.painter().context());
        EXPECT_EQ(draws[0].texture, atlasHandle);
        EXPECT_NE(draws[1].texture, atlasHandle);
        if (c.batches == 3) {
            EXPECT_EQ(draws[2].texture, atlasHandle);
        }
    }
}

TEST(RenderBatching, ADrawLooksForItsBatchAmongTheSixteenNewestOnly) {
    fixtures::RecordingScene scene;
    auto atlas = twoRegionAtlas();
    std::vector<std::shared_ptr<Texture>> textures{atlas->getTexture("a")};
    for (int i = 0; i < 17; ++i) textures.push_back(fixtures::solidTexture(4, 4, 0xFF000000u + static_cast<std::uint32_t>(i)));
    textures.push_back(atlas->getTexture("b"));
    for (std::size_t i = 0; i < textures.size(); ++i) {
        auto image = std::make_shared<Image>(textures[i]);
        // 10 apart and at most 8 wide, so no two images overlap and only the distance in batches
        // decides.
        image->setX(static_cast<double>(i) * 10);
        scene.root->addChild(image);
    }
    scene.frame();
    // Sixteen or more other textures between the atlas's two images: too far to reach back.
    EXPECT_EQ(scene.batches(), 19);
    scene.root->removeChildAt(1);
    scene.frame();
    EXPECT_EQ(scene.batches(), 18);
    scene.root->removeChildAt(1);
    scene.frame();
    // With 15 others between, the atlas's batch is itself the sixteenth newest when b comes, so b
    // joins it: 1 + 15 batches. With 16 between, it is the seventeenth and out of reach.
    EXPECT_EQ(scene.batches(), 16);
}

TEST(RenderBatching, SolidQuadBetweenImagesKeepsTheirBatchWhenTheTextureHasWhite) {
    struct Case {
        std::uint32_t secondHalf;
        int batches;
    };
    // All three objects lie at the origin and overlap. An opaque white texel lets the quad take
    // its colour through the atlas's texture and stay in the batch; blue or half-transparent white
    // does not, and the quad then parts the two images: image, quad, image.
    for (const Case c : {Case{0xFFFFFFFF, 1}, Case{0xFF0000FF, 3}, Case{0x80FFFFFF, 3}}) {
        SCOPED_TRACE(c.secondHalf);
        fixtures::RecordingScene scene;
        auto atlas = fixtures::halvesAtlas(0xFFFF0000, c.secondHalf);
        scene.root->addChild(std::make_shared<Image>(atlas->getTexture("left")));
        scene.root->addChild(std::make_shared<Quad>(5, 5, 0x00FF00));
        scene.root->addChild(std::make_shared<Image>(atlas->getTexture("left")));
        scene.frame();
        EXPECT_EQ(scene.batches(), c.batches);
        EXPECT_NE(scene.backend->draws().front().texture, 0u);
    }
}

TEST(RenderBatching, WhiteTexelGoesWithTheTexturesStorage) {
    fixtures::RecordingScene scene;
    auto atlas = fixtures::halvesAtlas(0xFFFF0000, 0xFFFFFFFF);
    auto& root = atlas->texture()->root();
    scene.root->addChild(std::make_shared<Image>(atlas->getTexture("left")));
    scene.root->addChild(std::make_shared<Quad>(5, 5, 0x00FF00));
    // The white texel lies in this storage, so once it is released the quad can no longer draw
    // through the texture.
    root.releaseStorage();
    scene.frame();
    // The image draws nothing and the quad draws on its own, untextured.
    ASSERT_EQ(scene.backend->draws().size(), 1u);
    EXPECT_EQ(scene.backend->draws()[0].texture, 0u);

    // Pixels without white take the texel away.
    const auto red = fixtures::solidPixels(16, 8, 0xFFFF0000);
    // New pixels bring the storage back, so the image draws again, but red pixels hold no white:
    // the image and the quad are two batches.
    root.upload({16, 8, red.data()});
    scene.frame();
    EXPECT_EQ(scene.batches(), 2);
}

TEST(RenderBatching, InvisibleAndTransparentObjectsDrawNothing) {
    fixtures::RecordingScene scene;
    auto hidden = std::make_shared<Quad>(5, 5);
    hidden->setVisible(false);
    auto clear = std::make_shared<Quad>(5, 5);
    clear->setAlpha(0);
    scene.root->addChild(hidden);
    scene.root->addChild(clear);
    scene.frame();
    EXPECT_EQ(scene.batches(), 0);
}

TEST(RenderClipping, NestedClipsIntersectAndFlushAroundThemselves) {
    fixtures::RecordingScene scene;
    auto outer = std::make_shared<DisplayObjectContainer>();
    outer->setX(10);
    outer->setY(10);
    outer->setClipRect(Rectangle{0, 0, 100, 100});
    auto inner = std::make_shared<DisplayObjectContainer>();
    inner->setX(50);
    inner->setY(60);
    inner->setClipRect(Rectangle{0, 0, 100, 100});
    inner->addChild(std::make_shared<Quad>(200, 200));
    outer->addChild(std::make_shared<Quad>(5, 5));
    outer->addChild(inner);
    // This quad and the one added after outer are alike and could share a batch, but the clip
    // change between them forces a flush, so they appear as draws 0 and 3.
    scene.root->addChild(std::make_shared<Quad>(5, 5));
    scene.root->addChild(outer);
    scene.root->addChild(std::make_shared<Quad>(5, 5));
    scene.frame();

    const auto& draws = scene.backend->draws();
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_FALSE(draws[0].clip.has_value());
    EXPECT_EQ(draws[1].clip, (ClipRect{10, 10, 100, 100}));
    // In stage coordinates the outer clip runs from (10, 10) to (110, 110) and the inner one from
    // (60, 70) to (160, 170); they share (60, 70) to (110, 110), which is 50 × 40.
    EXPECT_EQ(draws[2].clip, (ClipRect{60, 70, 50, 40}));
    EXPECT_FALSE(draws[3].clip.has_value());
    EXPECT_FALSE(scene.display.painter().scissorRectangle().has_value());

    // Apart, the inner container draws nothing at all.
    inner->setX(150);
    // The inner clip now begins at x 160, past the outer one's end at 110, so the intersection is
    // empty.
    scene.frame();
    EXPECT_EQ(scene.backend->draws().size(), 3u);
}

TEST(RenderContext, ContextLossTakesTheStorageAndAnnouncesTheNewContext) {
    fixtures::RecordingScene scene;
    auto texture = fixtures::solidTexture(4, 4, 0xFFFFFFFF);
    scene.root->addChild(std::make_shared<Image>(texture));
    int created = 0;
    // The new context has to be in place by the time listeners hear of it, as this is where they
    // can fill their textures anew.
    ScopedListener l = scene.renderer->addEventListener(RendererEvent::CONTEXT_CREATED, [&](Event&) {
        ++created;
        EXPECT_TRUE(scene.display.hasContext());
    });
    ASSERT_TRUE(texture->hasStorage());

    scene.display.loseContext();
    EXPECT_FALSE(texture->hasStorage());
    EXPECT_FALSE(scene.display.hasContext());
    EXPECT_EQ(scene.backend->liveTextures(), 0u);
    // The context is made anew by the frame, not by loseContext(), which is why hasContext() is
    // still false above.
    scene.frame();
    EXPECT_EQ(created, 1);
    // The image is still there and draws nothing until its texture is filled again.
    EXPECT_EQ(scene.batches(), 0);

    const auto pixels = fixtures::solidPixels(4, 4, 0xFF00FF00);
    ASSERT_TRUE(texture->upload({4, 4, pixels.data()}));
    scene.frame();
    EXPECT_EQ(scene.batches(), 1);
}

TEST(RenderContext, RootIsCreatedOnceAndAnnounced) {
    Runtime rt(RuntimeOptions{.virtualTime = true});
    Display display(rt, std::make_shared<RecordingBackend>());
    int made = 0, announced = 0;
    // After create() root() is still null, which leaves time to register the ROOT_CREATED listener
    // before a frame runs the factory.
    auto renderer = GpuRenderer::create(
        [&] {
            ++made;
            return std::make_shared<DisplayObjectContainer>();
        },
        {0, 0, 100, 100});
    ScopedListener l = renderer->addEventListener(RendererEvent::ROOT_CREATED, [&](Event&) { ++announced; });
    EXPECT_EQ(renderer->root(), nullptr);
    rt.runFrame();
    // A new context must not build a second root, so both counts below stay at 1.
    display.loseContext();
    rt.runFor(100);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(announced, 1);
    ASSERT_NE(renderer->root(), nullptr);
    EXPECT_EQ(renderer->root()->parent(), renderer->stagePtr().get());
}

TEST(RenderBatching, AQuadsPixelBoxIsItsCornersWidenedByHalfAPixelUnlessACornerIsNotANumber) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float max = std::numeric_limits<float>::max();
    const auto corners = [](std::array<std::array<float, 2>, 4> points) {
        std::array<Vertex, 4> vertices;
        for (std::size_t i = 0; i < 4; ++i) vertices[i] = {points[i][0], points[i][1], {}, {}};
        return vertices;
    };
    struct Case {
        const char* what;
        std::array<Vertex, 4> quad;
        PixelBox box;
    };
    // The box runs from the smallest to the largest coordinate over all four corners, widened by
    // 0.5: x from 10 to 30 gives 9.5 to 30.5. The order of the corners must not matter, as a
    // mirrored or turned quad has its smallest x elsewhere than in corner 0. Infinite sides stay
    // infinite.
    const std::vector<Case> cases{
        {"upright", corners({{{10, 20}, {30, 20}, {10, 40}, {30, 40}}}), {9.5f, 19.5f, 30.5f, 40.5f}},
        {"mirrored and turned", corners({{{30, 40}, {10, 35}, {25, 20}, {12, 22}}}), {9.5f, 19.5f, 30.5f, 40.5f}},
        {"to infinity", corners({{{0, 0}, {inf, 0}, {0, -inf}, {inf, -inf}}}), {-0.5f, -inf, inf, 0.5f}},
    };
    for (const Case& c : cases) {
        const PixelBox box = PixelBox::around(c.quad);
        EXPECT_EQ(box.left, c.box.left) << c.what;
        EXPECT_EQ(box.top, c.box.top) << c.what;
        EXPECT_EQ(box.right, c.box.right) << c.what;
        EXPECT_EQ(box.bottom, c.box.bottom) << c.what;
    }
    // Any one coordinate that is not a number, in any corner, makes the box cover everything.
    for (std::size_t corner = 0; corner < 4; ++corner) {
        // Comparisons with NaN are false, so a plain minimum or maximum could skip the corner and
        // give too small a box. A box that covers everything overlaps its neighbours, which keeps
        // later quads from being moved below this one.
        for (bool alongX : {true, false}) {
            auto quad = corners({{{10, 20}, {30, 20}, {10, 40}, {30, 40}}});
            (alongX ? quad[corner].x : quad[corner].y) = nan;
            const PixelBox box = PixelBox::around(quad);
            EXPECT_EQ(box.left, -max) << corner << alongX;
            EXPECT_EQ(box.top, -max) << corner << alongX;
            EXPECT_EQ(box.right, max) << corner << alongX;
            EXPECT_EQ(box.bottom, max) << corner << alongX;
        }
    }
}

TEST(RenderBatching, EachSubmittedBatchHasTheTwoTrianglesOfEachOfItsQuadsFrameAfterFrame) {
    // The same batch grows, shrinks and grows again over the frames.
    GpuContext context(std::make_shared<RecordingBackend>());
    // Kept for all the frames, so indices left over from a longer frame would show up in a shorter
    // one.
    BatchQueue queue;
    for (const int quads : {3, 1, 0, 5, 2, 6}) {
        for (int i = 0; i < quads; ++i) {
            const auto x = static_cast<float>(i * 10);
            queue.add(context, 0, BlendMode::Normal, {{{x, 0, {}, {}}, {x + 5, 0, {}, {}}, {x, 5, {}, {}}, {x + 5, 5, {}, {}}}});
        }
        std::vector<int> expected;
        // Corners come as top left, top right, bottom left, bottom right, so a quad makes the
        // triangles 0 1 2 and 1 3 2; the second quad, with base 4, makes 4 5 6 and 5 7 6.
        for (int base = 0; base < quads * 4; base += 4)
            expected.insert(expected.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
        std::vector<std::vector<int>> submitted;
        queue.submit([&](TextureHandle, BlendMode, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
            EXPECT_EQ(vertices.size(), static_cast<std::size_t>(quads) * 4);
            submitted.push_back(indices);
        });
        if (quads == 0) {
            EXPECT_TRUE(submitted.empty());
        } else {
            ASSERT_EQ(submitted.size(), 1u) << quads;
            EXPECT_EQ(submitted[0], expected) << quads;
        }
    }
}

TEST(RenderBatching, TheListsHandedOverHoldAsTheyWereUntilTheNextFrameBegins) {
    // The clipped layer flushes twice in the frame: before it and after it.
    fixtures::RecordingScene scene;
    auto atlas = twoRegionAtlas();
    auto clipped = std::make_shared<DisplayObjectContainer>();
    clipped->setClipRect(Rectangle{0, 0, 100, 100});
    addImages(*clipped, {atlas->getTexture("b")}, 3);
    auto before = std::make_shared<DisplayObjectContainer>(), after = std::make_shared<DisplayObjectContainer>();
    addImages(*before, {atlas->getTexture("a")}, 2);
    addImages(*after, {atlas->getTexture("a")}, 4);
    for (const auto& layer : {before, clipped, after}) scene.root->addChild(layer);
    // Pairs the addresses of the lists handed over with copies of their contents at that moment,
    // so reuse of a list later in the frame would show as a difference.
    struct Handed {
        const std::vector<Vertex>* vertices;
        const std::vector<int>* indices;
        std::vector<Vertex> verticesThen;
        std::vector<int> indicesThen;
    };
    std::vector<Handed> handed;
    scene.display.painter().setBatchListener([&](const Painter::SubmittedBatch& batch) {
        handed.push_back({&batch.vertices, &batch.indices, batch.vertices, batch.indices});
    });
    scene.frame();
    ASSERT_EQ(handed.size(), 3u);
    // The addresses may be read here because no further frame has begun.
    for (std::size_t i = 0; i < handed.size(); ++i) {
        const std::vector<Vertex>& now = *handed[i].vertices;
        ASSERT_EQ(now.size(), handed[i].verticesThen.size()) << i;
        for (std::size_t v = 0; v < now.size(); ++v) {
            EXPECT_EQ(now[v].x, handed[i].verticesThen[v].x) << i << " " << v;
            EXPECT_EQ(now[v].y, handed[i].verticesThen[v].y) << i << " " << v;
        }
        EXPECT_EQ(*handed[i].indices, handed[i].indicesThen) << i;
    }
    EXPECT_EQ(handed[0].verticesThen.size(), 8u);
    EXPECT_EQ(handed[1].verticesThen.size(), 12u);
    EXPECT_EQ(handed[2].verticesThen.size(), 16u);
}

TEST(RenderBatching, QuadsPendingWhenAFrameStartsAreHandedOverInIt) {
    GpuContext context(std::make_shared<RecordingBackend>());
    BatchQueue queue;
    const auto quadAt = [](float x) {
        return std::array<Vertex, 4>{{{x, 0, {}, {}}, {x + 5, 0, {}, {}}, {x, 5, {}, {}}, {x + 5, 5, {}, {}}}};
    };
    queue.add(context, 1, BlendMode::Normal, quadAt(0));
    queue.submit([](TextureHandle, BlendMode, const std::vector<Vertex>&, const std::vector<int>&) {});
    queue.add(context, 2, BlendMode::Normal, quadAt(10));
    queue.add(context, 3, BlendMode::Normal, quadAt(20));
    // Starting the frame must keep the two pending batches and leave them open for more quads.
    queue.startFrame();
    // Lies at x 30 to 35, clear of texture 3's quad at 20 to 25, so it joins the batch of texture
    // 2: 8 vertices there, 4 for texture 3.
    queue.add(context, 2, BlendMode::Normal, quadAt(30));
    std::vector<std::pair<TextureHandle, std::size_t>> submitted;
    const auto note = [&](TextureHandle texture, BlendMode, const std::vector<Vertex>& vertices,
                          const std::vector<int>&) { submitted.emplace_back(texture, vertices.size()); };
    EXPECT_EQ(queue.submit(note), 2);
    const std::vector<std::pair<TextureHandle, std::size_t>> expected{{2, 8}, {3, 4}};
    EXPECT_EQ(submitted, expected);
}

TEST(RenderBatching, QuadsAddedTogetherBatchAsTheyDoAddedOneByOne) {
    // Texture 1 has a white texel, texture 2 has none, 0 is the colour alone; quads are 8 × 8.
    struct Placed {
        TextureHandle texture;
        float x, y;
        BlendMode blend = BlendMode::Normal;
    };
    struct Case {
        const char* what;
        std::vector<Placed> before;  // added one by one
        std::vector<Placed> run;     // added together
    };
    // In the third case texture 2 covers x 50 to 58. The quads at 10 and 20 go back to the first
    // batch, the one at (54, 4) overlaps and opens a third, and the one at 30 joins that newest
    // batch. In the fourth, the quad from 42 to 50 only touches the edge, which the half-pixel
    // margin counts as overlap.
    const std::vector<Case> cases{
        {"joining the newest batch", {{1, 0, 0}}, {{1, 10, 0}, {1, 20, 0}, {1, 30, 0}}},
        {"opening a batch", {{2, 0, 0}}, {{1, 0, 0}, {1, 10, 0}}},
        {"joining an earlier batch until a later one overlaps",
         {{1, 0, 0}, {2, 50, 0}},
         {{1, 10, 0}, {1, 20, 0}, {1, 54, 4}, {1, 30, 0}}},
        {"touching the later batch's edge", {{1, 0, 0}, {2, 50, 0}}, {{1, 10, 0}, {1, 42, 0}, {1, 20, 0}}},
        {"colour in a batch with white", {{1, 0, 0}}, {{0, 10, 0}, {0, 20, 0}, {1, 30, 0}, {0, 40, 0}}},
        {"colour in a batch without white", {{2, 0, 0}}, {{0, 10, 0}, {0, 20, 0}}},
        {"textures changing", {}, {{1, 0, 0}, {2, 10, 0}, {2, 20, 0}, {1, 30, 0}, {0, 40, 0}, {2, 5, 5}}},
        {"blend modes changing", {}, {{1, 0, 0}, {1, 10, 0, BlendMode::None}, {1, 20, 0}, {1, 30, 0, BlendMode::None}}},
    };
    GpuContext context(std::make_shared<RecordingBackend>());
    // Gives handle 1 a white texel without uploading pixels; handle 2 is left without, so solid
    // quads can join 1 but not 2.
    context.setWhiteTexel(1, TexCoord{0.25f, 0.75f});
    const auto queued = [](const Placed& p) {
        // Texture coordinates start at a different place per handle, 0.25 for 1 and 0.5 for 2, so
        // quads mixed up between batches show in the comparison.
        const float u = static_cast<float>(p.texture) / 4;
        return Painter::queued(p.texture, p.blend, {{{p.x, p.y}, {p.x + 8, p.y}, {p.x, p.y + 8}, {p.x + 8, p.y + 8}}},
                               {{{u, 0}, {u + 0.1f, 0}, {u, 0.1f}, {u + 0.1f, 0.1f}}}, VertexColor::of(0x336699, 0.5));
    };
    struct Submitted {
        TextureHandle texture;
        BlendMode blend;
        // Copied out of the queue's lists as plain floats, which lets the defaulted comparison
        // work; vertex colours are left out of it.
        std::vector<float> vertices;  // x, y, u, v of each
        std::vector<int> indices;
        bool operator==(const Submitted&) const = default;
    };
    const auto submitted = [](BatchQueue& queue) {
        std::vector<Submitted> out;
        queue.submit([&](TextureHandle texture, BlendMode blend, const std::vector<Vertex>& vertices,
                         const std::vector<int>& indices) {
            Submitted batch{texture, blend, {}, indices};
            for (const Vertex& v : vertices) batch.vertices.insert(batch.vertices.end(), {v.x, v.y, v.uv.u, v.uv.v});
            out.push_back(batch);
        });
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BatchQueue together, oneByOne;
        std::vector<QueuedQuad> run;
        for (const Placed& p : c.before) {
            // Both queues get the same start, added one by one, so only the way the run is added
            // differs.
            together.add(context, queued(p));
            oneByOne.add(context, queued(p));
        }
        for (const Placed& p : c.run) {
            run.push_back(queued(p));
            oneByOne.add(context, run.back());
        }
        together.add(context, run);
        const auto expected = submitted(oneByOne);
        // Two empty results would be equal too, so make sure that something was submitted.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(submitted(together), expected);
    }
}
