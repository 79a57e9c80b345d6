/*
 * Checks that cairo can paint a region of a raster: directly in the raster's memory when it is
 * premultiplied, and with the result held back until commit() when it has straight alpha. A region
 * that is empty or sticks out of a premultiplied raster gives no image.
 */
#include "platform/graphics/CairoImage.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

void paintRegion(CairoImage& image, double red, double alpha) {
    cairo_t* cr = cairo_create(image.surface());
    cairo_set_source_rgba(cr, red, 0, 0, alpha);
    cairo_paint(cr);
    cairo_destroy(cr);
}

TEST(CairoImage, PaintsAPremultipliedRasterInPlace) {
    Raster canvas = blankPremultiplied(6, 4);
    {
        // The region covers columns 2 to 4 and rows 1 to 2; the checks take two opposite corners
        // and pixels just outside on the left, right and bottom.
        CairoImage image(canvas, {2, 1, 3, 2});
        ASSERT_TRUE(image.ok());
        paintRegion(image, 1, 0.5);
        cairo_surface_flush(image.surface());
        // No commit yet: the raster's own pixels were painted.
        EXPECT_EQ(canvas.at(2, 1) >> 24, 0x80u);
        EXPECT_EQ(canvas.at(4, 2), canvas.at(2, 1));
        EXPECT_EQ(canvas.at(1, 1), 0u);
        EXPECT_EQ(canvas.at(5, 2), 0u);
        EXPECT_EQ(canvas.at(2, 3), 0u);
    }
    toStraightAlpha(canvas, TRANSPARENT_WHITE);
    // Red at half alpha is stored as 0x80800000 and becomes 0x80FF0000: 128 * 255 / 128 = 255.
    EXPECT_EQ(canvas.at(3, 2), 0x80FF0000u);
    EXPECT_EQ(canvas.at(0, 0), TRANSPARENT_WHITE);
}

TEST(CairoImage, AStraightRasterChangesOnlyOnCommit) {
    Raster raster(4, 4, TRANSPARENT_WHITE);
    CairoImage image(raster, {1, 1, 2, 2});
    ASSERT_TRUE(image.ok());
    paintRegion(image, 1, 1);
    EXPECT_EQ(raster.at(1, 1), TRANSPARENT_WHITE);
    image.commit(raster);
    EXPECT_EQ(raster.at(1, 1), 0xFFFF0000u);
    EXPECT_EQ(raster.at(0, 0), TRANSPARENT_WHITE);
}

TEST(CairoImage, ARegionOutsideAPremultipliedRasterGivesNoImage) {
    Raster canvas = blankPremultiplied(4, 4);
    for (const RectI region : {RectI{-1, 0, 2, 2}, RectI{3, 3, 2, 2}, RectI{0, 0, 0, 3}}) {
        CairoImage image(canvas, region);
        EXPECT_FALSE(image.ok());
        image.commit(canvas);  // harmless
    }
    EXPECT_EQ(canvas.pixels, std::vector<std::uint32_t>(16, 0));
}

}  // namespace
}  // namespace platform
