#include "pindra/textures/helpers/Drawable.hpp"

#include "platform/graphics/CairoImage.hpp"

#include <algorithm>
#include <cmath>

namespace pindra {

namespace {

// The whole pixels of `target` that a transformed width × height picture and the clip can touch.
platform::RectI touchedPixels(const platform::Raster& target, const platform::Affine& t, double width, double height,
                              const std::optional<platform::RectF>& clip) {
    const double xs[] = {t.mapX(0, 0), t.mapX(width, 0), t.mapX(0, height), t.mapX(width, height)};
    const double ys[] = {t.mapY(0, 0), t.mapY(width, 0), t.mapY(0, height), t.mapY(width, height)};
    double left = std::max(*std::min_element(xs, xs + 4), 0.0);
    double top = std::max(*std::min_element(ys, ys + 4), 0.0);
    double right = std::min(*std::max_element(xs, xs + 4), double(target.width));
    double bottom = std::min(*std::max_element(ys, ys + 4), double(target.height));
    if (clip) {
        left = std::max(left, clip->x);
        top = std::max(top, clip->y);
        right = std::min(right, clip->right());
        bottom = std::min(bottom, clip->bottom());
    }
    if (!(right > left && bottom > top)) return {};
    const int x0 = int(std::floor(left)), y0 = int(std::floor(top));
    return {x0, y0, int(std::ceil(right)) - x0, int(std::ceil(bottom)) - y0};
}

// Paints the raster over the touched part of the target through cairo, filtered when smoothing.
void drawRaster(const platform::Raster& source, platform::Raster& target, const platform::Affine& transform,
                const std::optional<platform::RectF>& clip, bool smoothing) {
    if (source.empty() || target.empty()) return;
    const platform::RectI region = touchedPixels(target, transform, source.width, source.height, clip);
    if (region.empty()) return;
    platform::CairoImage picture(source, {0, 0, source.width, source.height});
    platform::CairoImage canvas(target, region);
    if (!picture.ok() || !canvas.ok()) return;
    cairo_t* cr = cairo_create(canvas.surface());
    if (clip) {
        cairo_rectangle(cr, clip->x - region.x, clip->y - region.y, clip->width, clip->height);
        cairo_clip(cr);
    }
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, transform.a, transform.b, transform.c, transform.d, transform.tx - region.x,
                      transform.ty - region.y);
    cairo_transform(cr, &matrix);
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, source.width, source.height);
    cairo_fill(cr);
    cairo_destroy(cr);
    canvas.commit(target);
}

}  // namespace

void Drawable::drawInto(platform::Raster& target, const platform::Affine& transform,
                        const std::optional<platform::RectF>& clip, bool smoothing) const {
    if (raster_) drawRaster(*raster_, target, transform, clip, smoothing);
    if (vector_) vector_->drawInto(target, transform, clip, smoothing);
}

}  // namespace pindra
