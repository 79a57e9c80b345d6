/*
 * Sets up a cairo context over the touched part of a raster, and writes the result back on commit.
 */
#include "platform/graphics/CairoCanvas.hpp"

namespace platform {

CairoCanvas::CairoCanvas(Raster& target, const Affine& transform, double width, double height,
                         const std::optional<RectF>& clip)
    : target_(target) {
    const RectI region = touchedPixels(target, transform, width, height, clip);
    if (region.empty()) return;
    image_.emplace(target, region);
    if (!image_->ok()) return;
    context_.reset(cairo_create(image_->surface()));
    cairo_t* cr = context_.get();
    // The clip is in raster pixels, so it is set before the transform. Subtracting the region's
    // corner moves it into the image, whose origin is that corner.
    if (clip) {
        cairo_rectangle(cr, clip->x - region.x, clip->y - region.y, clip->width, clip->height);
        cairo_clip(cr);
    }
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, transform.a, transform.b, transform.c, transform.d, transform.tx - region.x,
                      transform.ty - region.y);
    cairo_transform(cr, &matrix);
}

void CairoCanvas::commit() {
    if (!context_) return;
    context_.reset();  // the painting is done
    image_->commit(target_);
}

}  // namespace platform
