/*
 * Checks ParticleSimulation by stepping it by hand and looking at its list of live particles. A
 * test fills in an EmitterConfig, builds a simulation from it, calls start() and then advance(),
 * directly or through run(); births, movement and deaths happen inside advance(). The list is
 * ordered oldest first, so front() finds a known particle. Random spread follows the seed of the
 * current runtime, which makes a run repeatable.
 */
#include "platform/core/Runtime.hpp"
#include "platform/particles/ParticleEmitter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace platform {
namespace {

// Steps of 1/16 s add up exactly, so particle counts at whole seconds are exact.
constexpr double STEP = 1.0 / 16;

class ParticleSimulationTest : public ::testing::Test {
protected:
    // Room for 1000 keeps the capacity out of play unless a test sets its own; the fields not set
    // here keep their defaults.
    static EmitterConfig still(double rate, double lifespan) {
        EmitterConfig config;
        config.texture = "dot.png";
        config.emissionRate = rate;
        config.lifespan = lifespan;
        config.maxParticles = 1000;
        return config;
    }

    static void run(ParticleSimulation& simulation, double seconds) {
        // The 1e-12 keeps rounding in t from adding a step: 0.5 s gives 8 steps, 1 s gives 16. A
        // span that is no multiple of STEP is rounded up to whole steps.
        for (double t = 0; t < seconds - 1e-12; t += STEP) simulation.advance(STEP);
    }

    Runtime runtime_{RuntimeOptions{.virtualTime = true, .seed = 7}};
};

TEST_F(ParticleSimulationTest, EmitsAtTheRateWhateverTheFrameLength) {
    ParticleSimulation stepped(still(10, 100));
    stepped.start();
    run(stepped, 1);
    EXPECT_EQ(stepped.particles().size(), 10u);
    run(stepped, 2);
    EXPECT_EQ(stepped.particles().size(), 30u);

    ParticleSimulation oneStep(still(10, 100));
    oneStep.start();
    oneStep.advance(1);
    EXPECT_EQ(oneStep.particles().size(), 10u);
    // Particles born during a long step are already as old as the time since they were due.
    EXPECT_NEAR(oneStep.particles().front().age, 0.9, 1e-9);
    // Births are due at 0.1, 0.2 and so on to 1.0 s: the first is 0.9 s old at the end, the tenth
    // is just born.
    EXPECT_NEAR(oneStep.particles().back().age, 0.0, 1e-9);
}

TEST_F(ParticleSimulationTest, ParticlesDieAtTheEndOfTheirLifespan) {
    ParticleSimulation simulation(still(10, 0.5));
    simulation.start();
    run(simulation, 2);
    // Born at 1.6, 1.7, 1.8, 1.9 and 2.0 s; the one born at 1.5 s has just reached 0.5 s.
    ASSERT_EQ(simulation.particles().size(), 5u);
    const double ages[] = {0.4, 0.3, 0.2, 0.1, 0.0};  // oldest first
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(simulation.particles()[i].age, ages[i], 1e-9) << i;
}

TEST_F(ParticleSimulationTest, GravityAcceleratesAndSpeedFollowsTheAngle) {
    EmitterConfig config = still(1, 100);
    config.x = 10;
    config.y = 20;
    config.gravityY = 100;
    ParticleSimulation falling(config);
    falling.start();
    // At one per second the first birth falls exactly at 1 s, the end of this run, so the particle
    // has age 0 and has not yet fallen.
    run(falling, 1);
    ASSERT_EQ(falling.particles().size(), 1u);
    Particle p = falling.particles().front();
    EXPECT_NEAR(p.velocityY, 0, 1e-9);  // just born
    run(falling, 1);
    p = falling.particles().front();
    EXPECT_NEAR(p.velocityY, 100, 1e-9);
    EXPECT_NEAR(p.y, 20 + 50, 100 * STEP);  // ½ g t², to within one step's worth
    EXPECT_DOUBLE_EQ(p.x, 10);

    config = still(1, 100);
    config.speed = 30;
    config.angle = 90;  // down the screen
    ParticleSimulation thrown(config);
    thrown.start();
    thrown.advance(1);
    // The first step only brings the particle to birth; this one moves it for 2 s at 30 per
    // second, so y is 60.
    thrown.advance(2);
    p = thrown.particles().front();
    EXPECT_NEAR(p.x, 0, 1e-9);
    EXPECT_NEAR(p.y, 60, 1e-9);
}

TEST_F(ParticleSimulationTest, StopEndsEmissionAndLetsParticlesLiveOn) {
    ParticleSimulation simulation(still(10, 1));
    simulation.start();
    run(simulation, 1);
    ASSERT_TRUE(simulation.emitting());
    // Births were at 0.1 to 1.0 s with a life of 1 s, so half a second later about half have died,
    // and after a further second none is left.
    simulation.stop();
    EXPECT_FALSE(simulation.emitting());
    const std::size_t alive = simulation.particles().size();
    run(simulation, 0.5);
    EXPECT_LT(simulation.particles().size(), alive);
    EXPECT_GT(simulation.particles().size(), 0u);
    run(simulation, 1);
    EXPECT_TRUE(simulation.particles().empty());

    simulation.start();
    run(simulation, 0.5);
    EXPECT_FALSE(simulation.particles().empty());
    simulation.stop(true);
    EXPECT_TRUE(simulation.particles().empty());
}

TEST_F(ParticleSimulationTest, DurationLimitsEmission) {
    EmitterConfig config = still(10, 100);
    config.duration = 0.5;
    ParticleSimulation simulation(config);
    simulation.start();  // the description's duration
    // 0.5 s at 10 per second makes 5 particles, and emission ends by itself with no stop().
    run(simulation, 2);
    EXPECT_EQ(simulation.particles().size(), 5u);
    EXPECT_FALSE(simulation.emitting());

    // Without clear() the 5 long-lived particles of the first run would be counted with the 15 of
    // the second.
    simulation.clear();
    simulation.start(1.5);  // an explicit one
    run(simulation, 3);
    EXPECT_EQ(simulation.particles().size(), 15u);
}

TEST_F(ParticleSimulationTest, CapacityCapsLiveParticlesWithoutReallocating) {
    EmitterConfig config = still(1000, 100);
    config.maxParticles = 20;
    ParticleSimulation simulation(config);
    simulation.start();
    // In this step 62 particles are due for 20 places, so the list is full when its address is
    // taken; an unchanged address later means it did not move.
    simulation.advance(STEP);
    const Particle* storage = simulation.particles().data();
    run(simulation, 1);
    EXPECT_EQ(simulation.particles().size(), 20u);
    EXPECT_EQ(simulation.particles().data(), storage);
}

// The description's bounds hold for values the program sets later, and for a very long step.
TEST_F(ParticleSimulationTest, OutlandishSettingsAndStepsStayBounded) {
    ParticleSimulation simulation(still(10, 2));
    // config() gives write access past the checks in EmitterConfig::parse(), so the simulation has
    // to hold the bounds itself.
    simulation.config().emissionRate = 1e300;
    simulation.config().maxParticles = 1 << 30;
    simulation.start();
    simulation.advance(1);
    EXPECT_EQ(simulation.particles().size(), std::size_t(EmitterConfig::MAX_PARTICLES));
    simulation.advance(1e300);  // every particle is long dead; none is born alive
    EXPECT_TRUE(simulation.particles().empty());
    simulation.advance(HUGE_VAL);
    simulation.advance(std::nan(""));
    EXPECT_TRUE(simulation.particles().empty());
}

// After a step longer than any life, only the particles still alive at its end are born.
TEST_F(ParticleSimulationTest, ALongStepBringsOnlyTheLiving) {
    ParticleSimulation simulation(still(10, 2));
    simulation.start();
    // 36000 births fall due in this hour, far past the capacity of 1000; only 10 × 2 s = 20 of
    // them are still alive at its end.
    simulation.advance(3600);
    EXPECT_EQ(simulation.particles().size(), 20u) << "those due in the last 2 s";
    for (const auto& particle : simulation.particles()) EXPECT_LT(particle.age, 2.0);
}

TEST_F(ParticleSimulationTest, SizeRotationAndColourMoveOverTheLife) {
    EmitterConfig config = still(1, 2);
    config.startSize = 2;
    config.endSize = 6;
    config.startRotation = 0;
    config.endRotation = 180;
    config.startColor = {1, 0, 0, 1};
    config.endColor = {0, 0, 1, 0};
    ParticleSimulation simulation(config);
    simulation.start();
    simulation.advance(1);  // born now
    simulation.advance(1);  // half its life
    const Particle& p = simulation.particles().front();
    // Halfway from 2 to 6 is 4, and halfway from 0 to 180 is 90 degrees; the config holds degrees,
    // the particle radians.
    EXPECT_NEAR(p.size, 4, 1e-9);
    EXPECT_NEAR(p.rotation, std::numbers::pi / 2, 1e-9);
    EXPECT_FLOAT_EQ(p.r, 0.5f);
    EXPECT_FLOAT_EQ(p.b, 0.5f);
    EXPECT_FLOAT_EQ(p.a, 0.5f);
}

TEST_F(ParticleSimulationTest, NewParticlesStartAtTheEmitterWithinTheVariance) {
    EmitterConfig config = still(50, 100);
    config.xVariance = 5;
    config.yVariance = 2;
    config.startSize = 6;
    config.startSizeVariance = 1;
    config.startColor = {0.5f, 0.5f, 0.5f, 1};
    // 0.5 ± 0.8 reaches from -0.3 to 1.3, so red goes out of range unless it is clamped.
    config.startColorVariance = {0.8f, 0, 0, 0};
    ParticleSimulation simulation(config);
    simulation.setEmitterPosition(100, 200);
    simulation.start();
    simulation.advance(1);
    ASSERT_EQ(simulation.particles().size(), 50u);
    // The bounds alone would also hold if the variance were ignored, so at least one particle has
    // to lie more than 1 from the centre.
    bool spread = false;
    for (const Particle& p : simulation.particles()) {
        EXPECT_LE(std::abs(p.x - 100), 5);
        EXPECT_LE(std::abs(p.y - 200), 2);
        EXPECT_LE(std::abs(p.startSize - 6), 1);
        EXPECT_GE(p.startColor.r, 0);  // clamped to the colour range
        EXPECT_LE(p.startColor.r, 1);
        spread = spread || std::abs(p.x - 100) > 1;
    }
    EXPECT_TRUE(spread);
}

TEST_F(ParticleSimulationTest, RunsRepeatWithTheSameSeed) {
    EmitterConfig config = still(30, 1);
    config.speed = 20;
    config.speedVariance = 10;
    config.angleVariance = 180;
    auto positions = [&config](std::uint64_t seed) {
        // Seeding before each simulation starts the random sequence afresh, so the result depends
        // on the seed and not on what ran before.
        Runtime::current().seed(seed);
        ParticleSimulation simulation(config);
        simulation.start();
        run(simulation, 2);
        std::vector<double> out;
        for (const Particle& p : simulation.particles()) out.insert(out.end(), {p.x, p.y});
        return out;
    };
    const auto first = positions(42);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(positions(42), first);
    EXPECT_NE(positions(43), first);
}

}  // namespace
}  // namespace platform
