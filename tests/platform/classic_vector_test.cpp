/*
 * Checks a vector drawing shown in the classic layer, which lies over the GPU layer, and the JSON
 * dump that describes both layers. The pixel test draws through a software scene so that colours
 * can be read back at chosen points. The other two use a recording scene, which is enough to count
 * batches and to dump the tree.
 */
#include "fixtures/display_scene.hpp"

#include "platform/classic/VectorImage.hpp"
#include "platform/core/Log.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/TreeDump.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace platform;
using fixtures::near;

namespace {
// Left half red, right half blue, 40 × 20 design units.
const char* const TWO_HALVES_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">
  <rect x="0" y="0" width="20" height="20" fill="#ff0000"/><rect x="20" y="0" width="20" height="20" fill="#0000ff"/></svg>)";
}  // namespace

TEST(ClassicLayer, DrawsAboveTheGpuLayerAtTheShownSize) {
    fixtures::SoftwareScene scene;
    scene.root->addChild(std::make_shared<Quad>(200, 200, 0x00FF00));
    auto image = std::make_shared<classic::VectorImage>(VectorDrawing::fromSvgText(TWO_HALVES_SVG, "Halves"));
    EXPECT_DOUBLE_EQ(image->width(), 40);
    image->setX(20);
    image->setY(20);
    image->setWidth(160);
    image->setHeight(80);
    scene.display.classicLayer().addChild(image);
    scene.frame();
    // At 160 × 80 the 40 × 20 drawing is scaled by 4 and covers x 20 to 180 and y 20 to 100, so
    // its halves meet at x = 100. The third point, at y = 150, lies below it and shows the green
    // quad.
    EXPECT_TRUE(near(scene.pixel(40, 60), 0xFF0000));
    EXPECT_TRUE(near(scene.pixel(170, 60), 0x0000FF));
    EXPECT_TRUE(near(scene.pixel(100, 150), 0x00FF00));
    EXPECT_EQ(image->rasterizations(), 1);

    scene.frame();
    EXPECT_EQ(image->rasterizations(), 1);  // kept while the size stays
    image->setWidth(80);
    scene.frame();
    EXPECT_EQ(image->rasterizations(), 2);
    // Now 80 wide, the drawing ends at x = 100 and its halves meet at x = 60. This point was red
    // at the old width, so blue proves that the new raster is the one shown.
    EXPECT_TRUE(near(scene.pixel(90, 60), 0x0000FF));
}

TEST(ClassicLayer, BrokenDrawingDrawsNothing) {
    fixtures::RecordingScene scene;
    LogCapture log;
    auto image = std::make_shared<classic::VectorImage>(VectorDrawing::fromSvgText("<svg", "Broken"));
    scene.display.classicLayer().addChild(image);
    scene.frame();
    EXPECT_EQ(scene.batches(), 0);
    EXPECT_FALSE(log.text().empty());
}

TEST(TreeDump, DescribesBothLayers) {
    fixtures::RecordingScene scene;
    auto quad = std::make_shared<Quad>(10, 20, 0xCC3300);
    quad->setName("cover");
    quad->setX(5);
    scene.root->addChild(quad);
    auto image = std::make_shared<classic::VectorImage>(VectorDrawing::fromSvgText(TWO_HALVES_SVG, "Halves"));
    scene.display.classicLayer().addChild(image);
    const nlohmann::json tree = dumpTree(scene.display);
    // The first step down reaches the scene's root, the second the quad added to it.
    const auto& dumped = tree["gpu"]["children"][0]["children"][0];
    EXPECT_EQ(dumped["type"], "Quad");
    EXPECT_EQ(dumped["name"], "cover");
    EXPECT_EQ(dumped["x"], 5);
    EXPECT_EQ(dumped["height"], 20);
    EXPECT_EQ(dumped["color"], "#CC3300");
    EXPECT_EQ(tree["classic"]["type"], "Stage");
    EXPECT_EQ(tree["classic"]["children"][0]["drawing"], "Halves");
}
