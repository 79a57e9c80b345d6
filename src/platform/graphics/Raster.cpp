#include "platform/graphics/Raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

Raster::Raster(int w, int h, std::uint32_t fill)
    : width(std::max(w, 0)), height(std::max(h, 0)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {
    if (pixels.empty()) width = height = 0;
}

std::uint32_t Raster::at(int x, int y) const { return contains(x, y) ? row(y)[x] : 0; }

void Raster::set(int x, int y, std::uint32_t argb) {
    if (contains(x, y)) row(y)[x] = argb;
}

Affine Affine::scale(double sx, double sy) { return Affine{sx, 0, 0, sy, 0, 0}; }

Affine Affine::translate(double x, double y) { return Affine{1, 0, 0, 1, x, y}; }

Affine Affine::then(const Affine& n) const {
    return Affine{n.a * a + n.c * b,   n.b * a + n.d * b,   n.a * c + n.c * d,
                  n.b * c + n.d * d,   n.a * tx + n.c * ty + n.tx, n.b * tx + n.d * ty + n.ty};
}

std::uint32_t premultiply(std::uint32_t p) {
    const std::uint32_t alpha = p >> 24;
    if (alpha == 255) return p;
    if (alpha == 0) return 0;
    auto scale = [alpha](std::uint32_t c) { return (c * alpha + 127) / 255; };
    return (alpha << 24) | (scale((p >> 16) & 0xFF) << 16) | (scale((p >> 8) & 0xFF) << 8) | scale(p & 0xFF);
}

std::uint32_t unpremultiply(std::uint32_t p) {
    const std::uint32_t alpha = p >> 24;
    if (alpha == 255 || alpha == 0) return p;
    auto scale = [alpha](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + alpha / 2) / alpha); };
    return (alpha << 24) | (scale((p >> 16) & 0xFF) << 16) | (scale((p >> 8) & 0xFF) << 8) | scale(p & 0xFF);
}

RectI touchedPixels(const Raster& target, const Affine& t, double width, double height,
                    const std::optional<RectF>& clip) {
    const double xs[] = {t.mapX(0, 0), t.mapX(width, 0), t.mapX(0, height), t.mapX(width, height)};
    const double ys[] = {t.mapY(0, 0), t.mapY(width, 0), t.mapY(0, height), t.mapY(width, height)};
    double left = std::max(*std::min_element(xs, xs + 4), 0.0);
    double top = std::max(*std::min_element(ys, ys + 4), 0.0);
    double right = std::min(*std::max_element(xs, xs + 4), double(target.width));
    double bottom = std::min(*std::max_element(ys, ys + 4), double(target.height));
    if (clip) {
        left = std::max(left, clip->x);
        top = std::max(top, clip->y);
        right = std::min(right, clip->right());
        bottom = std::min(bottom, clip->bottom());
    }
    if (!(right > left && bottom > top)) return {};
    const int x0 = int(std::floor(left)), y0 = int(std::floor(top));
    return RectI{x0, y0, int(std::ceil(right)) - x0, int(std::ceil(bottom)) - y0};
}

namespace {
// The part of `region` inside the raster, and how far its corner moved to get there.
struct Overlap {
    RectI inside;
    int skipX = 0, skipY = 0;
};

Overlap overlap(const Raster& raster, const RectI& region) {
    const int left = std::max(region.x, 0), top = std::max(region.y, 0);
    const int right = std::min(region.x + region.width, raster.width);
    const int bottom = std::min(region.y + region.height, raster.height);
    Overlap result;
    result.inside = RectI{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
    result.skipX = left - region.x;
    result.skipY = top - region.y;
    return result;
}
}  // namespace

void copyToPremultiplied(const Raster& source, const RectI& region, unsigned char* destination,
                         int destinationStride) {
    const Overlap o = overlap(source, region);
    for (int y = 0; y < o.inside.height; ++y) {
        const std::uint32_t* from = source.row(o.inside.y + y) + o.inside.x;
        auto* to = reinterpret_cast<std::uint32_t*>(destination + static_cast<std::ptrdiff_t>(y + o.skipY) * destinationStride) + o.skipX;
        for (int x = 0; x < o.inside.width; ++x) to[x] = premultiply(from[x]);
    }
}

void copyFromPremultiplied(const unsigned char* source, int sourceStride, const RectI& region,
                           Raster& destination) {
    const Overlap o = overlap(destination, region);
    for (int y = 0; y < o.inside.height; ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(source + static_cast<std::ptrdiff_t>(y + o.skipY) * sourceStride) + o.skipX;
        std::uint32_t* to = destination.row(o.inside.y + y) + o.inside.x;
        for (int x = 0; x < o.inside.width; ++x)
            if (from[x] != premultiply(to[x])) to[x] = unpremultiply(from[x]);
    }
}

}  // namespace platform
