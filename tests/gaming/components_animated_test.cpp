/*
 * Checks two animated components: a frame animation, which is sized like an image and placed by
 * layouts, and a particle emitter, whose sizes and position are handled specially. The emitter's
 * sizes are given and read in design units but simulated in device units, and its position goes to
 * the point of emission instead of the object's transform. Textures and the content scale come
 * from the shared fixture.
 */
#include "components_fixture.hpp"

#include "gaming/components/FrameAnimation.hpp"
#include "gaming/components/Particle.hpp"
#include "gaming/components/Sprite.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

#include "platform/core/Log.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace gaming {
namespace {

using AnimatedTest = test_support::ComponentsTest;

// The variances are zero, so the sizes of the particles can be compared exactly.
constexpr const char* EMITTER = R"(<emitter texture="pollen.png" maxParticles="10">
  <position x="0" y="0" xVariance="0" yVariance="0"/>
  <emission rate="100" duration="-1"/>
  <lifespan value="1" variance="0"/>
  <speed value="0" variance="0"/>
  <angle value="0" variance="0"/>
  <gravity x="0" y="0"/>
  <startSize value="6" variance="0"/>
  <endSize value="9" variance="0"/>
  <startRotation value="0" variance="0"/>
  <endRotation value="0" variance="0"/>
  <startColor r="1" g="1" b="1" a="1"/>
  <startColorVariance r="0" g="0" b="0" a="0"/>
  <endColor r="1" g="1" b="1" a="1"/>
  <endColorVariance r="0" g="0" b="0" a="0"/>
</emitter>)";

// At a content scale of 2 a 50 by 40 texture measures 100 by 80. Setting x directly is refused, as
// placement belongs to layouts.
TEST_F(AnimatedTest, FrameAnimationIsSizedLikeAnImageOfItsFirstFrame) {
    useContentScale2();
    FrameAnimation walk({texture(50, 40), texture(50, 40)});
    EXPECT_EQ(walk.width(), 100);
    EXPECT_EQ(walk.height(), 80);
    EXPECT_EQ(walk.fps(), 12);
    EXPECT_THROW(walk.setX(1), std::logic_error);
}

TEST_F(AnimatedTest, FrameAnimationIsPlacedByLayouts) {
    auto box = std::make_shared<Sprite>();
    auto walk = std::make_shared<FrameAnimation>(std::vector<std::shared_ptr<platform::Texture>>{texture(50, 40)}, 24);
    box->addElement(walk, {$x(7), $width(25), $pivotX(50).pct()});
    EXPECT_EQ(walk->x(), 7);
    EXPECT_EQ(walk->width(), 25);
    EXPECT_EQ(walk->pivotX(), 25);  // half the width as the pass began, in its own coordinates
    EXPECT_EQ(walk->fps(), 24);
}

class ParticleTest : public test_support::ComponentsTest {
protected:
    // Makes the size factor 320 / 240 = 4 / 3, so a size of 6 in the description is simulated as
    // 8.
    ParticleTest() {
        gp_internal::setDpi(320);
        gp_internal::setDesignDPI(240);
    }
};

TEST_F(ParticleTest, SizesAreScaledToTheDeviceAndReadInDesignUnits) {
    Particle pollen(EMITTER, texture(4, 4));
    EXPECT_DOUBLE_EQ(pollen.dpiFactor(), 320.0 / 240.0);
    EXPECT_DOUBLE_EQ(pollen.simulation().config().startSize, 8);
    EXPECT_DOUBLE_EQ(pollen.simulation().config().endSize, 12);
    EXPECT_DOUBLE_EQ(pollen.startSize(), 6);
    EXPECT_DOUBLE_EQ(pollen.endSize(), 9);

    pollen.start();
    pollen.advanceTime(0.05);
    ASSERT_GT(pollen.numParticles(), 0u);
    // The particle itself must be born with the scaled size, not just the configuration.
    EXPECT_DOUBLE_EQ(pollen.simulation().particles().front().startSize, 8);

    // 6 * 240 / 320 is 4.5 in design units, which scales back to 6. The variance is scaled alike,
    // from 3 to 4.
    pollen.setStartSize(6 * 240.0 / 320.0);
    EXPECT_DOUBLE_EQ(pollen.simulation().config().startSize, 6);
    pollen.setEndSizeVariance(3);
    EXPECT_DOUBLE_EQ(pollen.simulation().config().endSizeVariance, 4);
    EXPECT_DOUBLE_EQ(pollen.endSizeVariance(), 3);
}

// x and y report the emitter's position, while the transform stays at 0. Otherwise the particles
// would be moved twice, by the emitter and by the object.
TEST_F(ParticleTest, LayoutPositionMovesTheEmitterNotTheObject) {
    auto box = std::make_shared<Sprite>();
    auto pollen = std::make_shared<Particle>(EMITTER, texture(4, 4));
    box->addElement(pollen, {$x(100), $y(200)});
    EXPECT_EQ(pollen->emitterX(), 100);
    EXPECT_EQ(pollen->emitterY(), 200);
    EXPECT_EQ(pollen->x(), 100);
    // The display object itself stays where it was: its transform moves nothing.
    EXPECT_EQ(pollen->transformationMatrix().tx, 0);
    EXPECT_EQ(pollen->transformationMatrix().ty, 0);
    EXPECT_EQ(static_cast<platform::DisplayObject&>(*pollen).x(), 100);  // one answer through every type
    // NaN leaves that coordinate as it was, so only y changes.
    pollen->setActualPosition(std::nan(""), 50);
    EXPECT_EQ(pollen->emitterX(), 100);
    EXPECT_EQ(pollen->emitterY(), 50);
}

TEST_F(ParticleTest, UnreadableDescriptionIsLoggedAndGivesTheDefaultEmitter) {
    // Has to exist before the particle, whose constructor reads the description and logs the
    // failure.
    platform::LogCapture log;
    Particle broken("<not an emitter", texture(4, 4));
    EXPECT_DOUBLE_EQ(broken.startSize(), platform::EmitterConfig{}.startSize);
    EXPECT_TRUE(log.contains("emitter description"));
}

}  // namespace
}  // namespace gaming
