#pragma once

#include "platform/graphics/Raster.hpp"

#include <cairo.h>

#include <memory>

namespace platform {

// Owners of cairo's objects.
struct CairoDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using CairoContextPtr = std::unique_ptr<cairo_t, CairoDeleter>;
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoDeleter>;

// A cairo image over one region of a raster, so that cairo can paint into rasters or paint with
// them. A straight raster's region is copied in (premultiplied) and written back by `commit`; a
// raster held premultiplied is painted in place, without copies, and its region must lie inside it.
class CairoImage {
public:
    // For painting into `raster`.
    CairoImage(Raster& raster, const RectI& region);
    // For painting with `source`.
    CairoImage(const Raster& source, const RectI& region);
    CairoImage(const CairoImage&) = delete;
    CairoImage& operator=(const CairoImage&) = delete;

    bool ok() const;
    cairo_surface_t* surface() const { return surface_.get(); }
    const RectI& region() const { return region_; }
    // Copies the image back into its region of `target`; painted in place, there is nothing to copy.
    void commit(Raster& target);

private:
    RectI region_;
    bool inPlace_ = false;
    CairoSurfacePtr surface_;
};

}  // namespace platform
