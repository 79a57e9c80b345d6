/*
 * Builds small display trees, dumps them to JSON and checks names, sizes and stage bounds.
 * Elements are placed through layouts or actual positions, so the dump has to report what layout
 * produced, with offsets added up along the parents. The second test dumps the whole display,
 * which holds a GPU layer and a classic layer.
 */
#include "components_fixture.hpp"

#include "gaming/components/Image.hpp"
#include "gaming/components/Quad.hpp"
#include "gaming/components/Sprite.hpp"
#include "gaming/components/classic/StageSprite.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

#include "platform/display/TreeDump.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace screens {
// Screens of a game: they add nothing for the tree dump to name them.
class MenuView : public gaming::Sprite {};
class LogoSplash : public gaming::StageSprite {};
}  // namespace screens

namespace gaming {
namespace {

using TreeDumpTest = test_support::ComponentsTest;

// Builds the expected bounds object. The JSON library compares integers and floating-point numbers
// by value, so whole numbers match either way.
nlohmann::json box(double x, double y, double width, double height) {
    return {{"x", x}, {"y", y}, {"width", width}, {"height", height}};
}

TEST_F(TreeDumpTest, NamesScreensByTheirClassAndGivesWhatLayoutProducedInStagePixels) {
    auto root = std::make_shared<Sprite>();
    root->setActualPosition(40, 30);
    stage->addChild(root);
    auto menu = std::make_shared<screens::MenuView>();
    root->addElement(menu, {$x(10), $y(20), $width(300), $height(200)});
    auto bar = std::make_shared<Quad>(0x336699);
    menu->addElement(bar, {$x(5), $y(6), $width(50), $height(20)});
    auto bee = texture(8, 4);
    bee->setName("bee_1");
    auto picture = std::make_shared<Image>(bee);
    // Only the width is laid out, so the height remains the texture's 4.
    menu->addElement(picture, {$x(100), $y(100), $width(16)});

    const nlohmann::json tree = platform::dumpTree(*stage);
    // These references are const, so operator[] cannot add a missing key. Each key read this way
    // has to exist in the dump.
    const nlohmann::json& dumpedMenu = tree["children"][0]["children"][0];
    EXPECT_EQ(tree["type"], "Stage");
    EXPECT_EQ(tree["children"][0]["type"], "Sprite");
    // The class name is expected without its namespace.
    EXPECT_EQ(dumpedMenu["type"], "MenuView");
    EXPECT_EQ(dumpedMenu["x"], 10);
    EXPECT_EQ(dumpedMenu["width"], 300);  // the laid-out size, not the content's
    EXPECT_EQ(dumpedMenu["height"], 200);
    // Offsets add up from the stage: 40 + 10 and 30 + 20 both give 50. The bar then lands at (55,
    // 56) and the picture at (150, 150).
    EXPECT_EQ(dumpedMenu["bounds"], box(50, 50, 300, 200));
    const nlohmann::json& dumpedBar = dumpedMenu["children"][0];
    EXPECT_EQ(dumpedBar["type"], "Quad");
    EXPECT_EQ(dumpedBar["color"], "#336699");
    EXPECT_EQ(dumpedBar["width"], 50);
    EXPECT_EQ(dumpedBar["bounds"], box(55, 56, 50, 20));
    const nlohmann::json& dumpedPicture = dumpedMenu["children"][1];
    EXPECT_EQ(dumpedPicture["type"], "Image");
    EXPECT_EQ(dumpedPicture["texture"], "bee_1");
    EXPECT_EQ(dumpedPicture["bounds"], box(150, 150, 16, 4));
    EXPECT_EQ(dumpedPicture["visible"], true);
    EXPECT_EQ(dumpedPicture["alpha"], 1);
}

TEST_F(TreeDumpTest, BothLayersAreDumpedAndTheClassicLayerNamesItsViewsToo) {
    display.classicLayer().addChild(std::make_shared<screens::LogoSplash>());
    const nlohmann::json tree = platform::dumpTree(display);
    EXPECT_TRUE(tree["gpu"].is_null());  // no renderer yet
    EXPECT_EQ(tree["classic"]["type"], "Stage");
    EXPECT_EQ(tree["classic"]["children"][0]["type"], "LogoSplash");
    // A view with no content and no size still gets a bounds object, filled with zeros.
    EXPECT_EQ(tree["classic"]["children"][0]["bounds"], box(0, 0, 0, 0));
}

}  // namespace
}  // namespace gaming
