#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <cairo.h>
#include <pugixml.hpp>

namespace fs = std::filesystem;

namespace {

const fs::path particles = fs::path(WAXMOOR_ASSETS_DIR) / "particles";

double valueOf(const pugi::xml_node& emitter, const char* element, const char* attribute = "value") {
    return emitter.child(element).attribute(attribute).as_double(-1000);
}

TEST(PollenEmitter, DescribesAnEndlessGoldenSparkleThatFadesOut) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((particles / "pollen.xml").c_str()));
    pugi::xml_node emitter = document.child("emitter");
    ASSERT_TRUE(emitter);
    std::string texture = emitter.attribute("texture").value();
    EXPECT_TRUE(fs::exists(particles / texture)) << texture;
    EXPECT_GT(valueOf(emitter, "emission", "rate"), 0);
    EXPECT_LT(valueOf(emitter, "emission", "duration"), 0);
    EXPECT_GT(valueOf(emitter, "lifespan"), 0);
    // The blossom asks for particles of 6 growing to 8; the description says the same.
    EXPECT_EQ(valueOf(emitter, "startSize"), 6);
    EXPECT_EQ(valueOf(emitter, "endSize"), 8);
    EXPECT_EQ(valueOf(emitter, "startColor", "a"), 1);
    EXPECT_EQ(valueOf(emitter, "endColor", "a"), 0);
    // Golden: more red than green, more green than blue.
    EXPECT_GT(valueOf(emitter, "startColor", "r"), valueOf(emitter, "startColor", "g"));
    EXPECT_GT(valueOf(emitter, "startColor", "g"), valueOf(emitter, "startColor", "b"));
}

TEST(PollenEmitter, TextureIsASmallWhiteSparkleOnTransparency) {
    cairo_surface_t* star = cairo_image_surface_create_from_png((particles / "pollen_star.png").c_str());
    ASSERT_EQ(cairo_surface_status(star), CAIRO_STATUS_SUCCESS);
    const int width = cairo_image_surface_get_width(star);
    const int height = cairo_image_surface_get_height(star);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 32);
    cairo_surface_flush(star);
    const unsigned char* pixels = cairo_image_surface_get_data(star);
    const int stride = cairo_image_surface_get_stride(star);
    auto pixel = [&](int x, int y) { return *reinterpret_cast<const uint32_t*>(pixels + y * stride + x * 4); };
    EXPECT_EQ(pixel(0, 0) >> 24, 0u) << "corners are clear";
    EXPECT_EQ(pixel(width / 2, height / 2), 0xFFFFFFFFu) << "the centre is opaque white, so the emitter tints it";
    cairo_surface_destroy(star);
}

TEST(AppIcon, ComesAsVectorAndTwoDesktopSizes) {
    const fs::path icon = fs::path(WAXMOOR_ASSETS_DIR) / "icon";
    EXPECT_TRUE(fs::exists(icon / "Waxmoor.svg"));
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
