#pragma once

#include "platform/formats/Movie.hpp"
#include "platform/graphics/Raster.hpp"
#include "platform/vector/VectorDrawing.hpp"

#include <memory>
#include <optional>

namespace pindra {

using RasterPtr = std::shared_ptr<platform::Raster>;

// What `TextureUtil::createRaster` draws: an instance of a vector drawing, a raster (a decoded
// image) or a movie shown as one picture (its first frame).
class Drawable {
public:
    Drawable(std::shared_ptr<const platform::VectorDrawing> drawing) : vector_(std::move(drawing)) {}
    Drawable(RasterPtr raster) : raster_(std::move(raster)) {}
    explicit Drawable(const platform::Movie& movie) : vector_(movie.firstFrame()) {}

    // The raster when the drawable is one, none otherwise.
    const RasterPtr& raster() const { return raster_; }

    // Draws over `target`: the drawable's coordinates go through `transform` into target pixels,
    // limited to `clip` (in target pixels) when one is given.
    void drawInto(platform::Raster& target, const platform::Affine& transform,
                  const std::optional<platform::RectF>& clip, bool smoothing) const;
    // The pixels of `target` that `drawInto` with that transform and clip may touch.
    platform::RectI touchedPixels(const platform::Raster& target, const platform::Affine& transform,
                                  const std::optional<platform::RectF>& clip) const;

private:
    std::shared_ptr<const platform::VectorDrawing> vector_;
    RasterPtr raster_;
};

}  // namespace pindra
