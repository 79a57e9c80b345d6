/*
 * Draws a raster or a vector drawing into a target raster and tells which pixels that may touch.
 * Both methods choose by which of the two pointers is set, and with neither set nothing is drawn.
 * A vector drawing paints itself, while a raster is painted through cairo.
 */
#include "pindra/textures/helpers/Drawable.hpp"

#include "platform/graphics/CairoCanvas.hpp"

namespace pindra {

namespace {

// Paints the raster over the touched part of the target through cairo, filtered when smoothing.
void drawRaster(const platform::Raster& source, platform::Raster& target, const platform::Affine& transform,
                const std::optional<platform::RectF>& clip, bool smoothing) {
    if (source.empty() || target.empty()) return;
    platform::CairoImage picture(source, {0, 0, source.width, source.height});
    platform::CairoCanvas canvas(target, transform, source.width, source.height, clip);
    if (!picture.ok() || !canvas.ok()) return;
    cairo_t* cr = canvas.context();
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    // Padding repeats the edge pixels outward, so filtering at the border does not mix in
    // transparency. The rectangle below keeps the repeated pixels from being painted outside the
    // picture.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, source.width, source.height);
    cairo_fill(cr);
    canvas.commit();
}

}  // namespace

void Drawable::drawInto(platform::Raster& target, const platform::Affine& transform,
                        const std::optional<platform::RectF>& clip, bool smoothing) const {
    if (raster_) drawRaster(*raster_, target, transform, clip, smoothing);
    if (vector_) vector_->drawInto(target, transform, clip, smoothing);
}

platform::RectI Drawable::touchedPixels(const platform::Raster& target, const platform::Affine& transform,
                                        const std::optional<platform::RectF>& clip) const {
    // The size given is the drawable's own, before the transform: pixels for a raster, design size
    // for a vector drawing.
    if (raster_) return platform::touchedPixels(target, transform, raster_->width, raster_->height, clip);
    if (vector_) return platform::touchedPixels(target, transform, vector_->designWidth(), vector_->designHeight(), clip);
    return {};
}

}  // namespace pindra
