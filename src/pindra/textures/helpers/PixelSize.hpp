#pragma once

#include <algorithm>
#include <cmath>

namespace pindra {

// The largest raster side the framework makes; a bigger one comes from a broken descriptor or
// design size and would only exhaust memory.
inline constexpr int MAX_RASTER_SIDE = 16384;

// A scaled size taken up to the next whole pixel. A product that exceeds a whole number only by
// the noise of floating point (1360 × (960 / 1360) is 960.0000000000001) is that whole number.
inline double scaledUpToWholePixels(double size, double scale) {
    const double scaled = size * scale;
    const double nearest = std::round(scaled);
    constexpr double NOISE = 1e-9;
    if (std::abs(scaled - nearest) <= NOISE * std::max(1.0, std::abs(nearest))) return nearest;
    return std::ceil(scaled);
}

// A raster side in whole pixels, fractions dropped; 0 for what is not a usable size.
inline int wholePixels(double size) {
    if (!std::isfinite(size) || size < 1) return 0;
    return size > MAX_RASTER_SIDE ? MAX_RASTER_SIDE : int(size);
}

}  // namespace pindra
