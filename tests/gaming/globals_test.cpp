/*
 * Checks the process-wide state: singletons located by type and the global sizes, resolution and
 * scale that layouts read. The tests set a stage and a design size through the fixture, then ask
 * for the content scale factor to be refreshed, since it is computed on request from both sizes.
 */
#include "gaming/core/GameGlobals.hpp"
#include "gaming/core/SingletonLocator.hpp"

#include "support/FrameworkTest.hpp"

using namespace gaming;

namespace {

class GlobalsTest : public test_support::FrameworkTest {};

struct Counted {
    static inline int made = 0;
    Counted() { ++made; }
};

TEST_F(GlobalsTest, SingletonIsMadeOnceAndTheFirstRegistrationWins) {
    // The counter is static and outlives a test, so it is cleared before counting.
    Counted::made = 0;
    auto first = SingletonLocator::getInstance<Counted>();
    EXPECT_EQ(SingletonLocator::getInstance<Counted>(), first);
    EXPECT_EQ(Counted::made, 1);
    // The argument is itself a Counted and raises made to 2, so the count has to be checked before
    // this line. The instance already located stays in place.
    SingletonLocator::registerInstance(std::make_shared<Counted>());
    EXPECT_EQ(SingletonLocator::getInstance<Counted>(), first);

    // A type local to this test, so no other code can have registered an instance of it
    // beforehand.
    struct Registered {};
    auto mine = std::make_shared<Registered>();
    SingletonLocator::registerInstance(mine);
    SingletonLocator::registerInstance(std::make_shared<Registered>());
    EXPECT_EQ(SingletonLocator::getInstance<Registered>(), mine);
}

TEST_F(GlobalsTest, InitialValues) {
    EXPECT_EQ(GameGlobals::gameApplication(), nullptr);
    EXPECT_EQ(GameGlobals::systemType(), "undefined");
    EXPECT_EQ(GameGlobals::systemManager(), nullptr);
    EXPECT_FALSE(GameGlobals::stageSize());
    EXPECT_EQ(GameGlobals::contentScaleFactor(), 1);
    EXPECT_EQ(GameGlobals::dpi(), 160);
    EXPECT_EQ(GameGlobals::designDPI(), 160);
    EXPECT_EQ(GameGlobals::defaultFrameRate(), 0u);
}

TEST_F(GlobalsTest, ReadingAnUnsetDesignSizeFails) {
    try {
        GameGlobals::designSize();
        // FAIL() returns from the test, so the lines after the try block run only when the
        // exception was thrown.
        FAIL() << "an unset design size was read";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Design size is not set.");
    }
    setDesign(768, 1360);
    EXPECT_EQ(GameGlobals::designSize(), (platform::Point{768, 1360}));
}

struct ScaleCase {
    platform::Point stage;
    double factor;
};

// The expected factors equal the longer stage side divided by 2048, but not less than 1. A width
// of 2560 gives 1.25 and a height of 4096 gives 2, while 320 x 480 stays at 1. Going from 2 back
// to 1 shows that a refresh does not keep an earlier, larger factor.
TEST_F(GlobalsTest, ContentScaleFactorIsMeasuredAgainstTheLargestTexture) {
    const std::vector<ScaleCase> cases{
        {{768, 1360}, 1}, {{2048 * 1.25, 1536}, 1.25}, {{1536, 4096}, 2}, {{2048, 2048}, 1}, {{320, 480}, 1}};
    setDesign(768, 1360);
    for (const auto& c : cases) {
        setStage(c.stage.x, c.stage.y);
        gp_internal::refreshContentScaleFactor();
        EXPECT_DOUBLE_EQ(GameGlobals::contentScaleFactor(), c.factor) << c.stage.x << " x " << c.stage.y;
    }
}

TEST_F(GlobalsTest, ContentScaleFactorWaitsForBothSizes) {
    setStage(4096, 4096);
    // With no design size yet, the refresh leaves the factor at 1 instead of throwing. The same
    // stage gives 4096 / 2048 = 2 once the design is set.
    gp_internal::refreshContentScaleFactor();
    EXPECT_EQ(GameGlobals::contentScaleFactor(), 1);
    setDesign(768, 1360);
    gp_internal::refreshContentScaleFactor();
    EXPECT_EQ(GameGlobals::contentScaleFactor(), 2);
}

TEST_F(GlobalsTest, PlatformKinds) {
    using platform::DeviceKind;
    EXPECT_EQ(gp_internal::systemTypeOf(DeviceKind::Ios), "ios");
    EXPECT_EQ(gp_internal::systemTypeOf(DeviceKind::Android), "android");
    EXPECT_EQ(gp_internal::systemTypeOf(DeviceKind::Desktop), "desktop");
    EXPECT_EQ(gp_internal::systemTypeOf(DeviceKind::Web), "web");
}

}  // namespace
