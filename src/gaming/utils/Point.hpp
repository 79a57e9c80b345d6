#pragma once

namespace gaming {

// A pair of reals: a position, or a size as (width, height).
struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

}  // namespace gaming
