#include "platform/graphics/CairoImage.hpp"

#include <algorithm>

namespace platform {

CairoImage::CairoImage(const Raster& source, const RectI& region)
    : region_(region),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(region.width, 0), std::max(region.height, 0))) {
    if (!ok()) return;
    cairo_surface_flush(surface_);
    // A new image starts cleared to 0.
    copyToClearedPremultiplied(source, region_, cairo_image_surface_get_data(surface_),
                        cairo_image_surface_get_stride(surface_));
    cairo_surface_mark_dirty(surface_);
}

CairoImage::~CairoImage() { cairo_surface_destroy(surface_); }

bool CairoImage::ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }

void CairoImage::commit(Raster& target) {
    if (!ok()) return;
    cairo_surface_flush(surface_);
    copyFromPremultiplied(cairo_image_surface_get_data(surface_), cairo_image_surface_get_stride(surface_),
                          region_, target);
}

}  // namespace platform
