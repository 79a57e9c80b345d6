/*
 * Checks how textures turn pixel sizes into points, and how an atlas cuts named regions out of one
 * root texture. Atlases are built from a texture and an XML descriptor, then asked for regions by
 * name. The last test puts a trimmed region in an image and reads back pixels of the drawn scene,
 * so parsing, frame offsets and drawing are checked together.
 */
#include "fixtures/display_scene.hpp"

#include "platform/core/Log.hpp"
#include "platform/textures/TextureAtlas.hpp"

#include <gtest/gtest.h>

using namespace platform;
using fixtures::near;

TEST(Textures, SizeInPointsIsPixelsOverScale) {
    // Scale 1.5 gives 90 / 1.5 = 60 points by 30 / 1.5 = 20, while the native width stays in
    // pixels.
    auto texture = fixtures::solidTexture(90, 30, 0xFFFFFFFF, 1.5);
    EXPECT_DOUBLE_EQ(texture->width(), 60);
    EXPECT_DOUBLE_EQ(texture->height(), 20);
    EXPECT_DOUBLE_EQ(texture->nativeWidth(), 90);
    auto image = std::make_shared<Image>(texture);
    EXPECT_DOUBLE_EQ(image->width(), 60);
}

TEST(Textures, UploadWithAnotherSizeRemakesTheStorage) {
    auto texture = fixtures::solidTexture(4, 4, 0xFFFFFFFF);
    const auto bigger = fixtures::solidPixels(8, 6, 0xFF000000);
    ASSERT_TRUE(texture->upload({8, 6, bigger.data()}));
    EXPECT_EQ(texture->pixelWidth(), 8);
    EXPECT_EQ(texture->pixelHeight(), 6);
    LogCapture log;
    // A picture with no size is refused with false and a logged message; the capture has to exist
    // before the call to receive it.
    EXPECT_FALSE(texture->upload({0, 0, nullptr}));
    EXPECT_TRUE(log.contains("empty picture"));
}

TEST(TextureAtlas, ReadsRegionsAndTrimFramesInPoints) {
    // Scale 2 halves the descriptor's pixel numbers: walk_01 is 40 × 60 pixels, so 20 × 30 points,
    // and its frameX of -10 becomes -5.
    auto texture = fixtures::solidTexture(200, 100, 0xFFFFFFFF, 2);
    TextureAtlas atlas(texture, R"(<TextureAtlas imagePath="x.png">
        <SubTexture name="walk_02" x="100" y="0" width="40" height="60"/>
        <SubTexture name="walk_01" x="0" y="0" width="40" height="60" frameX="-10" frameY="-4" frameWidth="60" frameHeight="80"/>
        <SubTexture name="button" x="40" y="60" width="20" height="20"/>
    </TextureAtlas>)");
    ASSERT_EQ(atlas.size(), 3u);
    auto walk = atlas.getTexture("walk_01");
    ASSERT_NE(walk, nullptr);
    // Asking twice for one name gives the same object, not an equal copy.
    EXPECT_EQ(walk, atlas.getTexture("walk_01"));
    EXPECT_EQ(walk->name(), "walk_01");
    EXPECT_EQ(walk->region(), (Rectangle{0, 0, 20, 30}));
    EXPECT_EQ(walk->frame(), (Rectangle{-5, -2, 30, 40}));
    EXPECT_DOUBLE_EQ(walk->width(), 30);  // the frame's size is the shown size
    EXPECT_EQ(atlas.getTexture("button")->region(), (Rectangle{20, 30, 10, 10}));
    EXPECT_EQ(&atlas.getTexture("button")->root(), texture.get());
    // The names come back sorted, although the descriptor lists walk_02 first.
    EXPECT_EQ(atlas.getNames("walk"), (std::vector<std::string>{"walk_01", "walk_02"}));
    EXPECT_EQ(atlas.getTexture("missing"), nullptr);
}

TEST(TextureAtlas, BadDescriptorsAreLoggedAndSkipped) {
    struct Case {
        const char* xml;
        std::size_t regions;
        const char* logged;
    };
    // A broken document yields no regions at all, whereas one bad entry costs only itself:
    // x="zero" is dropped and its neighbour stays.
    const Case cases[] = {
        {"<TextureAtlas><SubTexture", 0, "Cannot read a texture atlas descriptor"},
        {R"(<a><SubTexture name="ok" x="0" y="0" width="1" height="1"/><SubTexture name="bad" x="zero" y="0" width="1" height="1"/></a>)",
         1, "Skipping a SubTexture"},
        {R"(<a><SubTexture x="0" y="0" width="1" height="1"/></a>)", 0, "Skipping a SubTexture"},
        {"", 0, "Cannot read a texture atlas descriptor"},
    };
    for (const auto& c : cases) {
        // Made before the atlas, because the constructor already reads the descriptor and logs
        // what it rejects.
        LogCapture log;
        TextureAtlas atlas(fixtures::solidTexture(4, 4, 0xFFFFFFFF), c.xml);
        EXPECT_EQ(atlas.size(), c.regions) << c.xml;
        EXPECT_TRUE(log.contains(c.logged)) << c.xml << "\n" << log.text();
    }
}

TEST(TextureAtlas, TrimmedRegionIsDrawnAtItsPlaceInTheFrame) {
    fixtures::SoftwareScene scene;
    // A 10 × 10 green region, trimmed out of a 30 × 30 picture where it sat at (10, 5).
    std::vector<std::uint32_t> pixels(20 * 10, 0xFFFF0000);
    // The left half stays red, so sampling outside the region would show up as red.
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x) pixels[static_cast<std::size_t>(y * 20 + x)] = 0xFF00FF00;
    TextureAtlas atlas(ConcreteTexture::fromPixels({20, 10, pixels.data()}),
                       R"(<a><SubTexture name="g" x="10" y="0" width="10" height="10" frameX="-10" frameY="-5" frameWidth="30" frameHeight="30"/></a>)");
    auto image = std::make_shared<Image>(atlas.getTexture("g"));
    EXPECT_DOUBLE_EQ(image->width(), 30);
    image->setScaleX(4);
    image->setScaleY(4);
    scene.root->addChild(image);
    scene.frame();
    // At scale 4 the region covers x 40 to 80 and y 20 to 60 of a 120 × 120 frame. The other three
    // probes lie in the frame's empty margin: left, above and right of the region.
    EXPECT_TRUE(near(scene.pixel(60, 40), 0x00FF00));
    EXPECT_TRUE(near(scene.pixel(35, 40), fixtures::BACKGROUND));
    EXPECT_TRUE(near(scene.pixel(60, 15), fixtures::BACKGROUND));
    EXPECT_TRUE(near(scene.pixel(85, 40), fixtures::BACKGROUND));
}
