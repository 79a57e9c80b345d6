#pragma once

#include <cmath>

namespace pindra {

// The largest raster side the framework makes; a bigger one comes from a broken descriptor or
// design size and would only exhaust memory.
inline constexpr int MAX_RASTER_SIDE = 16384;

// A raster side in whole pixels, fractions dropped; 0 for what is not a usable size.
inline int wholePixels(double size) {
    if (!std::isfinite(size) || size < 1) return 0;
    return size > MAX_RASTER_SIDE ? MAX_RASTER_SIDE : int(size);
}

}  // namespace pindra
