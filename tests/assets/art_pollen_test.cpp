/*
 * Checks the shipped pollen particle and the application icon against what the program expects of
 * them. The pollen description is parsed with the platform's own parser, its values are checked
 * directly, and then a simulation is run from it to measure how the specks move. The PNG files are
 * opened with cairo for their sizes, and the particle's texture also for two of its pixels. Each
 * test loads what it needs, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <cairo.h>

#include "platform/core/Runtime.hpp"
#include "platform/particles/ParticleEmitter.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path particles = fs::path(WAXMOOR_ASSETS_DIR) / "particles";

// A description that does not parse is reported here with the parser's message, but the empty
// result is still returned; callers must ASSERT on it before reading any field.
std::optional<platform::EmitterConfig> shippedPollen() {
    std::ifstream in(particles / "pollen.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto config = platform::EmitterConfig::parse(text.str(), &error);
    EXPECT_TRUE(config) << error;
    return config;
}

// Both comparisons are strict, so white or grey, with equal channels, does not count as golden.
bool golden(const platform::ParticleColor& colour) { return colour.r > colour.g && colour.g > colour.b; }

TEST(PollenEmitter, DescribesAnEndlessGoldenSparkleThatCoolsAndFadesOut) {
    const auto pollen = shippedPollen();
    ASSERT_TRUE(pollen);
    EXPECT_TRUE(fs::exists(particles / pollen->texture)) << pollen->texture;
    EXPECT_GT(pollen->emissionRate, 0);
    EXPECT_LT(pollen->duration, 0);
    // The blossom asks for particles of 6 growing to 8; the description says the same.
    EXPECT_EQ(pollen->startSize, 6);
    EXPECT_EQ(pollen->endSize, 8);
    EXPECT_EQ(pollen->startColor.a, 1);
    EXPECT_EQ(pollen->endColor.a, 0);
    EXPECT_TRUE(golden(pollen->startColor));
    EXPECT_TRUE(golden(pollen->endColor));
    // Born white-hot, so that against grass it flashes rather than blends, then deep gold.
    EXPECT_GT(pollen->startColor.g + pollen->startColor.b, pollen->endColor.g + pollen->endColor.b + 0.5);
    // Never starved: the pool holds every speck alive at once.
    EXPECT_LE(pollen->emissionRate * (pollen->lifespan + pollen->lifespanVariance), pollen->maxParticles);
}

// The motion that tells pollen from the meadow's still specks: it puffs up out of the blossom,
// spinning, and stays within the clearing the meadow keeps around each blossom (at least 85
// design units, 40 pixels on the smallest phone).
TEST(PollenEmitter, SpecksRiseSpinningAndStayAroundTheBlossom) {
    // A fixed seed and virtual time are set so that the measured averages do not hang on chance or
    // on the machine's speed. The runtime is declared first and therefore outlives the simulation.
    platform::Runtime runtime{platform::RuntimeOptions{.virtualTime = true, .seed = 11}};
    const auto pollen = shippedPollen();
    ASSERT_TRUE(pollen);
    platform::ParticleSimulation simulation(*pollen);
    simulation.setEmitterPosition(100, 100);
    simulation.start();
    double risen = 0, turned = 0;
    std::size_t seen = 0;
    // 180 steps of 1/60 make three simulated seconds.
    for (int frame = 0; frame < 180; ++frame) {
        simulation.advance(1.0 / 60);
        for (const platform::Particle& speck : simulation.particles()) {
            EXPECT_LT(std::hypot(speck.x - 100, speck.y - 100), 40) << "frame " << frame;
            // Screen y grows downwards, so a speck at y = 90 counts as 10 above the emitter at
            // 100, and one below it counts as negative.
            risen += 100 - speck.y;
            turned += std::fabs(speck.endRotation - speck.startRotation);
            // This counts speck sightings rather than specks: one that lives 30 frames adds 30 to
            // the divisor and is summed 30 times in both totals.
            ++seen;
        }
    }
    // With no specks the distance check above would never have run and the averages below would
    // divide by zero.
    ASSERT_GT(seen, 0u);
    EXPECT_GT(risen / static_cast<double>(seen), 5) << "pixels above the blossom, on average";
    EXPECT_GT(turned / static_cast<double>(seen), 2.0) << "radians turned in a lifetime, on average";
}

TEST(PollenEmitter, TextureIsASmallWhiteSparkleOnTransparency) {
    cairo_surface_t* star = cairo_image_surface_create_from_png((particles / "pollen_star.png").c_str());
    // On failure cairo returns a surface in an error state, not null, so the status is what has to
    // be asked.
    ASSERT_EQ(cairo_surface_status(star), CAIRO_STATUS_SUCCESS);
    const int width = cairo_image_surface_get_width(star);
    const int height = cairo_image_surface_get_height(star);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 32);
    cairo_surface_flush(star);
    const unsigned char* pixels = cairo_image_surface_get_data(star);
    const int stride = cairo_image_surface_get_stride(star);
    // The stride is in bytes and each pixel takes four, stored as one native 32-bit word with
    // alpha in the top eight bits.
    auto pixel = [&](int x, int y) { return *reinterpret_cast<const uint32_t*>(pixels + y * stride + x * 4); };
    EXPECT_EQ(pixel(0, 0) >> 24, 0u) << "corners are clear";
    EXPECT_EQ(pixel(width / 2, height / 2), 0xFFFFFFFFu) << "the centre is opaque white, so the emitter tints it";
    cairo_surface_destroy(star);
}

TEST(AppIcon, ComesAsVectorAndTwoDesktopSizes) {
    const fs::path icon = fs::path(WAXMOOR_ASSETS_DIR) / "icon";
    EXPECT_TRUE(fs::exists(icon / "Waxmoor.svg"));
    // The number in the file name is the side in pixels, so Waxmoor-256.png must measure 256 by
    // 256.
    for (int side : {256, 512}) {
        fs::path png = icon / ("Waxmoor-" + std::to_string(side) + ".png");
        cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
        ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << png;
        EXPECT_EQ(cairo_image_surface_get_width(image), side);
        EXPECT_EQ(cairo_image_surface_get_height(image), side);
        cairo_surface_destroy(image);
    }
}

}  // namespace
