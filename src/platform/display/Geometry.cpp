/*
 * Computes overlaps, unions, inverses and bounds of rectangles and affine matrices from plain
 * values, without shared state.
 */
#include "platform/display/Geometry.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

Rectangle Rectangle::intersection(const Rectangle& other) const {
    const double left = std::max(x, other.x);
    const double top = std::max(y, other.y);
    const double r = std::min(right(), other.right());
    const double b = std::min(bottom(), other.bottom());
    // The negated tests also catch not-a-number. Rectangles that only share an edge count as not
    // meeting.
    if (!(r > left) || !(b > top)) return {left, top, 0, 0};
    return {left, top, r - left, b - top};
}

Rectangle Rectangle::united(const Rectangle& other) const {
    const double left = std::min(x, other.x);
    const double top = std::min(y, other.y);
    return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
}

std::optional<Matrix> Matrix::inverted() const {
    const double det = a * d - b * c;
    // A zero, infinite or not-a-number determinant gives no inverse, so callers must handle none.
    if (det == 0 || !std::isfinite(det)) return std::nullopt;
    return Matrix{d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Rectangle Matrix::transformBounds(const Rectangle& r) const {
    const Point corners[4] = {transform({r.x, r.y}), transform({r.right(), r.y}), transform({r.x, r.bottom()}),
                              transform({r.right(), r.bottom()})};
    // After a rotation a different corner may be the outermost, so all four are compared. A
    // quarter turn takes {0, 0, 10, 20} to about {-20, 0, 20, 10}.
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// A positive angle turns the x axis towards the y axis: a quarter turn takes (1, 0) to about (0,
// 1).
Matrix Matrix::rotation(double radians) {
    const double cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
}

}  // namespace platform
