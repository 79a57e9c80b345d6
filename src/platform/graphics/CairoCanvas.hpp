#pragma once

#include "platform/graphics/CairoImage.hpp"

#include <optional>

namespace platform {

// Cairo painting into the part of a raster that a picture of `width × height` touches once it
// goes through `transform` (into raster pixels), limited to `clip` (in raster pixels) when one is
// given: the context comes with that clip and transform applied, so the picture is painted in its
// own coordinates. `commit` ends the painting and puts the painted pixels into the raster.
class CairoCanvas {
public:
    CairoCanvas(Raster& target, const Affine& transform, double width, double height, const std::optional<RectF>& clip);

    // False when nothing would be touched or cairo cannot paint there.
    bool ok() const { return context_ != nullptr; }
    cairo_t* context() const { return context_.get(); }
    void commit();

private:
    Raster& target_;
    std::optional<CairoImage> image_;
    CairoContextPtr context_;
};

}  // namespace platform
