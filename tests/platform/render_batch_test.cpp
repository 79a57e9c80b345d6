#include "fixtures/display_scene.hpp"

#include "platform/display/Quad.hpp"
#include "platform/textures/TextureAtlas.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// An atlas of two 8 × 8 regions side by side.
std::shared_ptr<TextureAtlas> twoRegionAtlas() {
    return std::make_shared<TextureAtlas>(fixtures::solidTexture(16, 8, 0xFFFF0000),
                                          R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="8" height="8"/>
                                             <SubTexture name="b" x="8" y="0" width="8" height="8"/></TextureAtlas>)");
}

void addImages(DisplayObjectContainer& parent, const std::vector<std::shared_ptr<Texture>>& textures, int count) {
    for (int i = 0; i < count; ++i) {
        auto image = std::make_shared<Image>(textures[static_cast<std::size_t>(i) % textures.size()]);
        image->setX(i % 20 * 9);
        image->setY(i / 20 * 7);
        parent.addChild(image);
    }
}

}  // namespace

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

TEST(RenderBatching, EachChangeOfTextureOrBlendStartsABatch) {
    fixtures::RecordingScene scene;
    auto atlas = twoRegionAtlas();
    auto other = fixtures::solidTexture(4, 4, 0xFF00FF00);
    auto fromAtlas = atlas->getTexture("a");

    // Alternating between two textures: every image is a batch of its own.
    auto alternating = std::make_shared<DisplayObjectContainer>();
    addImages(*alternating, {fromAtlas, other}, 500);
    scene.root->addChild(alternating);
    scene.frame();
    EXPECT_EQ(scene.batches(), 500);

    // Two runs: two batches.
    scene.root->removeChildren();
    auto runs = std::make_shared<DisplayObjectContainer>();
    addImages(*runs, {fromAtlas}, 250);
    addImages(*runs, {other}, 250);
    scene.root->addChild(runs);
    scene.frame();
    EXPECT_EQ(scene.batches(), 2);

    // An opaque image in the middle of a run splits it in three.
    runs->getChildAt(100)->setBlendMode(BlendMode::None);
    scene.frame();
    EXPECT_EQ(scene.batches(), 4);

    // Quads batch with quads.
    scene.root->removeChildren();
    for (int i = 0; i < 10; ++i) scene.root->addChild(std::make_shared<Quad>(5, 5, 0x123456));
    scene.frame();
    EXPECT_EQ(scene.batches(), 1);
}

TEST(RenderBatching, SolidQuadBetweenImagesKeepsTheirBatchWhenTheTextureHasWhite) {
    struct Case {
        std::uint32_t secondHalf;
        int batches;
    };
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
    root.releaseStorage();
    scene.frame();
    // The image draws nothing and the quad draws on its own, untextured.
    ASSERT_EQ(scene.backend->draws().size(), 1u);
    EXPECT_EQ(scene.backend->draws()[0].texture, 0u);

    // Pixels without white take the texel away.
    const auto red = fixtures::solidPixels(16, 8, 0xFFFF0000);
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
    scene.root->addChild(std::make_shared<Quad>(5, 5));
    scene.root->addChild(outer);
    scene.root->addChild(std::make_shared<Quad>(5, 5));
    scene.frame();

    const auto& draws = scene.backend->draws();
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_FALSE(draws[0].clip.has_value());
    EXPECT_EQ(draws[1].clip, (ClipRect{10, 10, 100, 100}));
    EXPECT_EQ(draws[2].clip, (ClipRect{60, 70, 50, 40}));
    EXPECT_FALSE(draws[3].clip.has_value());
    EXPECT_FALSE(scene.display.painter().scissorRectangle().has_value());

    // Apart, the inner container draws nothing at all.
    inner->setX(150);
    scene.frame();
    EXPECT_EQ(scene.backend->draws().size(), 3u);
}

TEST(RenderContext, ContextLossTakesTheStorageAndAnnouncesTheNewContext) {
    fixtures::RecordingScene scene;
    auto texture = fixtures::solidTexture(4, 4, 0xFFFFFFFF);
    scene.root->addChild(std::make_shared<Image>(texture));
    int created = 0;
    ScopedListener l = scene.renderer->addEventListener(RendererEvent::CONTEXT_CREATED, [&](Event&) {
        ++created;
        EXPECT_TRUE(scene.display.hasContext());
    });
    ASSERT_TRUE(texture->hasStorage());

    scene.display.loseContext();
    EXPECT_FALSE(texture->hasStorage());
    EXPECT_FALSE(scene.display.hasContext());
    EXPECT_EQ(scene.backend->liveTextures(), 0u);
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
    auto renderer = GpuRenderer::create(
        [&] {
            ++made;
            return std::make_shared<DisplayObjectContainer>();
        },
        {0, 0, 100, 100});
    ScopedListener l = renderer->addEventListener(RendererEvent::ROOT_CREATED, [&](Event&) { ++announced; });
    EXPECT_EQ(renderer->root(), nullptr);
    rt.runFrame();
    display.loseContext();
    rt.runFor(100);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(announced, 1);
    ASSERT_NE(renderer->root(), nullptr);
    EXPECT_EQ(renderer->root()->parent(), renderer->stagePtr().get());
}
