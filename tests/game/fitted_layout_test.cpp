/*
 * Checks how sizes and positions given in design units become stage pixels. The fixture sets a 768
 * by 1360 design, and each test sets a stage and wraps another layout context in a fitted one. The
 * wrapped context still answers for other units, for the host and for a list's scroll, so both
 * kinds of value are compared. Where percentages or centring are read, the host gets the stage's
 * size first.
 */
#include "game/screens/FittedLayoutContext.hpp"

#include "gaming/components/NavigationMap.hpp"
#include "gaming/components/Sprite.hpp"
#include "gaming/layouts/BasicLayoutContext.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

#include "gaming/support/FrameworkTest.hpp"

#include <cmath>

using namespace gaming;
using game::FittedLayoutContext;

namespace {

class FittedLayoutTest : public test_support::FrameworkTest {
protected:
    FittedLayoutTest() { setDesign(768, 1360); }
    FittedLayoutContext fittedOn(Sprite& host) {
        // The context hands back this same host pointer, so the host is a member of the fixture
        // and outlives it.
        return FittedLayoutContext(std::make_shared<BasicLayoutContext>(&host));
    }
    std::shared_ptr<Sprite> host = std::make_shared<Sprite>();
};

}  // namespace

TEST_F(FittedLayoutTest, DesignUnitsScaleSoTheWholeCanvasFitsTheStage) {
    struct Case {
        double stageWidth, stageHeight;
        double factor;
    };
    // The factor is the smaller of width / 768 and height / 1360. At 360 by 640 that is 0.46875
    // against about 0.4706, so the width decides.
    const Case cases[] = {
        {768, 1360, 1},
        {360, 640, 360.0 / 768},    // the width decides on a phone a little taller than the canvas
        {960, 720, 720.0 / 1360},   // a landscape stage: the canvas stands in the middle
        {1080, 1920, 1080.0 / 768},
    };
    for (const auto& c : cases) {
        setStage(c.stageWidth, c.stageHeight);
        host->setActualSize(c.stageWidth, c.stageHeight);
        const auto context = fittedOn(*host);
        EXPECT_DOUBLE_EQ(FittedLayoutContext::scaleFactor(), c.factor) << c.stageWidth;
        EXPECT_EQ(context.getValueWidth(*$width(100).rcpx()), std::floor(100 * c.factor)) << c.stageWidth;
        EXPECT_DOUBLE_EQ(context.getValueY(*$y(30).rcpx()), 30 * c.factor) << c.stageWidth;
        // The canvas's left edge, centred on the stage.
        EXPECT_NEAR(context.getValueX(*$x(0).acpx()), (c.stageWidth - 768 * c.factor) / 2, 1e-9) << c.stageWidth;
        // The canvas's bottom edge: at 1080 by 1920 it lies at (1920 + 1912.5) / 2 = 1916.25.
        EXPECT_NEAR(context.getValueY(*$y(1360).acpx()), (c.stageHeight + 1360 * c.factor) / 2, 1e-9) << c.stageWidth;
    }
}

TEST_F(FittedLayoutTest, OtherUnitsAreTheWrappedContexts) {
    setStage(960, 720);
    host->setActualSize(960, 720);
    const auto context = fittedOn(*host);
    EXPECT_EQ(context.getValueWidth(*$width(50).pct()), 480);
    EXPECT_EQ(context.getValueX(*$x(12.5).px()), 12.5);
    EXPECT_EQ(context.getValueHeight(*$height(0.5).inch()), std::floor(0.5 * GameGlobals::dpi()));
    EXPECT_EQ(context.host(), host.get());
}

TEST_F(FittedLayoutTest, AListKeepsSubtractingItsScrollFromFittedPositions) {
    setStage(960, 720);
    auto map = std::make_shared<NavigationMap>(Direction::VERTICAL);
    FittedLayoutContext context(map->layoutContext());
    map->setViewPortY(100);
    const double f = 720.0 / 1360;
    // 400 units become about 211.76; less the scroll of 100 that is 111.76, floored to 111.
    EXPECT_EQ(context.getValueY(*$y(400).rcpx()), std::floor(400 * f - 100));
    // Sizes are not scrolled.
    EXPECT_EQ(context.getValueHeight(*$height(120).rcpx()), std::floor(120 * f));
}
