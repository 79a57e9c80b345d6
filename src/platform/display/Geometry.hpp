#pragma once

#include <bit>
#include <cstdint>
#include <optional>

namespace platform {

// Equal down to the bits: unlike ==, a zero differs from a zero of the other sign, and a
// not-a-number from any other.
inline bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
    // The overlap of both, or an empty rectangle where they do not meet.
    Rectangle intersection(const Rectangle& other) const;
    // The smallest rectangle holding both.
    Rectangle united(const Rectangle& other) const;
    bool operator==(const Rectangle&) const = default;
};

// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point transform(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This transform followed by `next`. Inline: it runs several times per object drawn.
    Matrix then(const Matrix& n) const {
        return {a * n.a + b * n.c,          a * n.b + b * n.d,          c * n.a + d * n.c,
                c * n.b + d * n.d,          tx * n.a + ty * n.c + n.tx, tx * n.b + ty * n.d + n.ty};
    }
    // None when the transform collapses the plane (a zero scale).
    std::optional<Matrix> inverted() const;
    // The axis-aligned bounds of a rectangle after this transform.
    Rectangle transformBounds(const Rectangle& r) const;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotation(double radians);
};

}  // namespace platform
