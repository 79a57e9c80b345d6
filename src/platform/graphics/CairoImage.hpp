#pragma once

#include "platform/graphics/Raster.hpp"

#include <cairo.h>

namespace platform {

// A cairo image over one region of a raster: the region's pixels are copied in (premultiplied) on
// construction and written back by `commit`. Drawing code uses it to let cairo paint into rasters.
class CairoImage {
public:
    CairoImage(const Raster& source, const RectI& region);
    ~CairoImage();
    CairoImage(const CairoImage&) = delete;
    CairoImage& operator=(const CairoImage&) = delete;

    bool ok() const;
    cairo_surface_t* surface() const { return surface_; }
    const RectI& region() const { return region_; }
    // Copies the image back into its region of `target`.
    void commit(Raster& target);

private:
    RectI region_;
    cairo_surface_t* surface_;
};

}  // namespace platform
