#include "platform/graphics/CairoImage.hpp"

#include <algorithm>

namespace platform {

namespace {

bool inside(const Raster& raster, const RectI& region) {
    return region.x >= 0 && region.y >= 0 && region.width > 0 && region.height > 0 &&
           region.x + region.width <= raster.width && region.y + region.height <= raster.height;
}

cairo_surface_t* copyOf(const Raster& source, const RectI& region) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(region.width, 0), std::max(region.height, 0));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return surface;
    cairo_surface_flush(surface);
    // A new image starts cleared to 0.
    copyToClearedPremultiplied(source, region, cairo_image_surface_get_data(surface),
                               cairo_image_surface_get_stride(surface));
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Cairo's ARGB32 is the raster's own 32-bit layout, so a premultiplied raster's rows serve as they are.
cairo_surface_t* surfaceOver(Raster& raster, const RectI& region) {
    if (!inside(raster, region)) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, -1, -1);  // an error surface
    auto* data = reinterpret_cast<unsigned char*>(raster.row(region.y) + region.x);
    return cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, region.width, region.height,
                                               raster.width * int(sizeof(std::uint32_t)));
}

}  // namespace

CairoImage::CairoImage(Raster& raster, const RectI& region)
    : region_(region), inPlace_(raster.premultiplied),
      surface_(inPlace_ ? surfaceOver(raster, region) : copyOf(raster, region)) {}

// Cairo only reads a picture it paints with, so a premultiplied one serves in place as well.
CairoImage::CairoImage(const Raster& source, const RectI& region) : CairoImage(const_cast<Raster&>(source), region) {}

bool CairoImage::ok() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }

void CairoImage::commit(Raster& target) {
    if (!ok()) return;
    cairo_surface_flush(surface_.get());
    if (inPlace_) return;
    copyFromPremultiplied(cairo_image_surface_get_data(surface_.get()), cairo_image_surface_get_stride(surface_.get()),
                          region_, target);
}

}  // namespace platform
