/*
 * Checks how images and quads arrive at their size, their pivots and the part of the texture they
 * show. Most tests put the image in a Sprite with layout records that give it a size, then set a
 * fill mode and read the region of the texture on display. The base texture stays whole
 * throughout, so clipping can be redone for another size or undone. Content scale is set before an
 * image is built, since natural size and stored pivots depend on it.
 */
#include "gaming/support/NaN.hpp"
#include "components_fixture.hpp"

#include "gaming/components/Image.hpp"
#include "gaming/components/Quad.hpp"
#include "gaming/components/Sprite.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace gaming {
namespace {

using gaming::test_support::NaN;

using ImageTest = test_support::ComponentsTest;

// The region of the texture on display, in texture pixels: the cut window in clip mode.
platform::Rectangle shownRegion(const Image& image) { return image.texture()->region(); }

TEST_F(ImageTest, NaturalSizeIsTheTextureTimesTheContentScale) {
    useContentScale15();
    Image image(texture(100, 50));
    // 100 × 50 at a content scale of 1.5 gives 150 × 75.
    EXPECT_EQ(image.width(), 150);
    EXPECT_EQ(image.height(), 75);
    EXPECT_EQ(image.fillMode(), "scale");
    EXPECT_EQ(image.hAlign(), "left");
    EXPECT_EQ(image.vAlign(), "top");
}

TEST_F(ImageTest, ClipModeCutsAnAlignedWindowOfTheBox) {
    struct Case {
        const char* hAlign;
        const char* vAlign;
        platform::Rectangle region;
    };
    // An 80 × 40 window leaves 20 pixels over across and 10 down. Centring starts at half of that,
    // 10 or 5, while "right" and "bottom" start at the full 20 or 10.
    const Case cases[] = {
        {"center", "bottom", {10, 10, 80, 40}},
        {"left", "top", {0, 0, 80, 40}},
        {"right", "center", {20, 5, 80, 40}},
        {"middle", "nowhere", {0, 0, 80, 40}},  // unknown alignments start at 0
    };
    for (const auto& c : cases) {
        auto box = std::make_shared<Sprite>();
        auto image = std::make_shared<Image>(texture(100, 50));
        box->addElement(image, {$width(80), $height(40)});
        image->setFillMode("clip", c.hAlign, c.vAlign);
        EXPECT_EQ(shownRegion(*image), c.region) << c.hAlign << " " << c.vAlign;
        // The window is a texture of its own, and the image keeps the base texture beside it.
        EXPECT_NE(image->texture(), image->baseTexture());
        EXPECT_EQ(image->width(), 80);
        EXPECT_EQ(image->height(), 40);
    }
}

TEST_F(ImageTest, ScaleModeShowsTheWholeTextureAgain) {
    auto box = std::make_shared<Sprite>();
    auto image = std::make_shared<Image>(texture(100, 50));
    box->addElement(image, {$width(80), $height(40)});
    image->setFillMode("clip", "center", "center");
    // Going back to "scale" restores the base texture but keeps the size of 80 that the layout
    // gave.
    image->setFillMode("scale");
    EXPECT_EQ(image->texture(), image->baseTexture());
    EXPECT_EQ(image->width(), 80);
}

TEST_F(ImageTest, ClipModeCutsAgainOnlyWhenASizeIsGiven) {
    auto box = std::make_shared<Sprite>();
    auto image = std::make_shared<Image>(texture(100, 50));
    box->addElement(image, {$width(80), $height(40)});
    image->setFillMode("clip", "right", "top");
    const auto window = image->texture();
    // Without a number nothing is cut, so even the texture object stays the same.
    image->setActualSize(NaN, NaN);
    EXPECT_EQ(image->texture(), window);
    image->setActualSize(60, NaN);
    // The new window is 60 wide and aligned right, so it starts at 100 - 60 = 40. The height of 40
    // carries over from before.
    EXPECT_EQ(shownRegion(*image), (platform::Rectangle{40, 0, 60, 40}));
}

TEST_F(ImageTest, WindowLargerThanTheTextureStaysInsideIt) {
    auto box = std::make_shared<Sprite>();
    auto image = std::make_shared<Image>(texture(100, 50));
    box->addElement(image, {$width(120), $height(40)});
    image->setFillMode("clip", "center", "top");
    // Centring 120 on 100 pixels would start at -10. The window is held to the texture instead,
    // from 0 and 100 wide.
    EXPECT_EQ(shownRegion(*image), (platform::Rectangle{0, 0, 100, 40}));
}

TEST_F(ImageTest, PivotsAreStoredDividedByTheContentScale) {
    useContentScale15();
    Image image(texture(100, 50));
    image.setActualPivots(30, NaN);
    // 20 texture units, which the content scale shows as 30 stage pixels.
    EXPECT_EQ(image.getProperty("pivotX"), 20);
    // The stored 20 times the scale of 1.5 shifts the content by 30 stage pixels to the left.
    EXPECT_EQ(image.transformationMatrix().tx, -30);
    EXPECT_EQ(image.pivotX(), 30);
    // Reading through the base class must give the same stage pixels as reading from the Image.
    EXPECT_EQ(static_cast<platform::DisplayObject&>(image).pivotX(), 30);
    EXPECT_EQ(image.pivotY(), 0);
    image.setActualPivots(NaN, 30);
    EXPECT_EQ(image.pivotX(), 30);
    EXPECT_EQ(image.pivotY(), 30);
}

TEST_F(ImageTest, PivotRecordsCentreAnImage) {
    useContentScale15();
    auto box = std::make_shared<Sprite>();
    auto image = std::make_shared<Image>(texture(100, 50));
    box->addElement(image, {$pivotX(50).pct(), $pivotY(50).pct()});
    // The percentages refer to the shown size of 150 × 75, so half of it is 75 and 37.5.
    EXPECT_EQ(image->pivotX(), 75);
    EXPECT_EQ(image->pivotY(), 37.5);
}

TEST_F(ImageTest, QuadStartsOneByOneInItsColourAndIsSizedByLayouts) {
    auto box = std::make_shared<Sprite>();
    box->setActualSize(300, 200);
    auto quad = std::make_shared<Quad>(0);
    EXPECT_EQ(quad->width(), 1);
    EXPECT_EQ(quad->height(), 1);
    EXPECT_EQ(quad->color(), 0u);
    EXPECT_TRUE(quad->premultipliedAlpha());
    box->addElement(quad, {$width(100).pct(), $height(50).pct(), $y(10)});
    // The full width of the 300 × 200 box is 300, and half its height is 100.
    EXPECT_EQ(quad->width(), 300);
    EXPECT_EQ(quad->height(), 100);
    EXPECT_EQ(quad->y(), 10);
    // A quad made without arguments is white, and the second argument switches premultiplied alpha
    // off.
    EXPECT_EQ(Quad().color(), 0xFFFFFFu);
    EXPECT_FALSE(Quad(0xFF, false).premultipliedAlpha());
}

TEST_F(ImageTest, SizingWithoutAParentDoesNotCompound) {
    Quad quad;
    quad.setActualSize(40, 20);
    // The second call repeats the first on purpose. If the size were multiplied onto the current
    // one, a width of 40 would grow to 1600.
    quad.setActualSize(40, 20);
    EXPECT_EQ(quad.width(), 40);
    EXPECT_EQ(quad.height(), 20);
}

}  // namespace
}  // namespace gaming
