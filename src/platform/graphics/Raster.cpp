/*
 * Holds pictures as straight-alpha pixels and converts rectangles of them to and from the
 * premultiplied rows that cairo paints on. touchedPixels bounds what a drawing can reach, the
 * copyTo functions load such a region into a premultiplied buffer, and copyFromPremultiplied
 * brings the painted result back. The three copies share forEachRow, which clips the region to the
 * raster and walks the two pixel grids side by side. A canvas from blankPremultiplied skips this
 * round trip: it holds premultiplied pixels itself until toStraightAlpha converts it, and its
 * `premultiplied` flag records which form it is in.
 */
#include "platform/graphics/Raster.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

namespace platform {

// Members are initialised in declaration order, so the pixel count uses the clamped sides,
// multiplied as size_t to keep large sides from overflowing int.
Raster::Raster(int w, int h, std::uint32_t fill)
    : width(std::max(w, 0)), height(std::max(h, 0)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {
    // A 0 × 5 raster has no pixels, so both sides drop to 0 and an empty raster has a single form.
    if (pixels.empty()) width = height = 0;
}

std::uint32_t Raster::at(int x, int y) const { return contains(x, y) ? row(y)[x] : 0; }

void Raster::set(int x, int y, std::uint32_t argb) {
    if (contains(x, y)) row(y)[x] = argb;
}

Affine Affine::scale(double sx, double sy) { return Affine{sx, 0, 0, sy, 0, 0}; }

Affine Affine::translate(double x, double y) { return Affine{1, 0, 0, 1, x, y}; }

// Order matters: scale(2, 2).then(translate(10, 0)) takes x = 3 to 16, while the reverse order
// takes it to 26.
Affine Affine::then(const Affine& n) const {
    return Affine{n.a * a + n.c * b,   n.b * a + n.d * b,   n.a * c + n.c * d,
                  n.b * c + n.d * d,   n.a * tx + n.c * ty + n.tx, n.b * tx + n.d * ty + n.ty};
}

namespace {

// Straight channel values for every alpha and premultiplied channel: c·255 / alpha, rounded and
// capped. Row 0 is unused (alpha 0 keeps its pixel).
constexpr std::array<std::uint8_t, 256 * 256> UNPREMULTIPLIED = [] {
    std::array<std::uint8_t, 256 * 256> table{};
    // Adding alpha / 2 rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128.
    // The cap only acts when a channel exceeds its alpha, as with 200 at alpha 100.
    for (std::uint32_t alpha = 1; alpha < 256; ++alpha)
        for (std::uint32_t c = 0; c < 256; ++c)
            table[alpha * 256 + c] = std::uint8_t(std::min<std::uint32_t>(255, (c * 255 + alpha / 2) / alpha));
    return table;
}();

inline std::uint32_t premultiplied(std::uint32_t p) {
    const std::uint32_t alpha = p >> 24;
    if (alpha == 255) return p;
    // The colour under a zero alpha is lost here: 0x00FFFFFF becomes 0. That is why straightOver
    // needs the old pixel to restore it.
    if (alpha == 0) return 0;
    // Adding 127 rounds to nearest: red 255 at alpha 128 becomes (32640 + 127) / 255 = 128.
    auto scale = [alpha](std::uint32_t c) { return (c * alpha + 127) / 255; };
    return (alpha << 24) | (scale((p >> 16) & 0xFF) << 16) | (scale((p >> 8) & 0xFF) << 8) | scale(p & 0xFF);
}

inline std::uint32_t straight(std::uint32_t p) {
    const std::uint32_t alpha = p >> 24;
    if (alpha == 255 || alpha == 0) return p;
    const std::uint8_t* row = UNPREMULTIPLIED.data() + alpha * 256;
    return (alpha << 24) | (std::uint32_t(row[(p >> 16) & 0xFF]) << 16) | (std::uint32_t(row[(p >> 8) & 0xFF]) << 8) |
           row[p & 0xFF];
}

// The straight pixel that premultiplied `drawn` leaves over `old`: `old` itself when it already
// has that premultiplied value.
inline std::uint32_t straightOver(std::uint32_t drawn, std::uint32_t old) {
    if ((drawn >> 24) == 255) return drawn;
    // Nothing drawn over a transparent pixel keeps that pixel's hidden colour; a visible pixel
    // that was erased becomes 0.
    if (drawn == 0) return (old >> 24) == 0 ? old : 0;
    // Converting back would lose precision at low alpha: 0x01640000 premultiplies to 0x01000000,
    // whose red can no longer be recovered, so an unchanged pixel keeps its old value.
    return premultiplied(old) == drawn ? old : straight(drawn);
}

}  // namespace

std::uint32_t premultiply(std::uint32_t p) { return premultiplied(p); }

std::uint32_t unpremultiply(std::uint32_t p) { return straight(p); }

RectI touchedPixels(const Raster& target, const Affine& t, double width, double height,
                    const std::optional<RectF>& clip) {
    // All four corners are mapped because a rotation or a flip can make any of them the outermost.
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
    // Written as a negated test so that a NaN bound, which fails the comparison, also gives the
    // empty rectangle. Past it the bounds lie within the raster and fit an int.
    if (!(right > left && bottom > top)) return {};
    // Partly covered pixels count: a span from 2.3 to 5.1 starts at 2 and is 6 - 2 = 4 pixels
    // wide.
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
    // A region wholly outside would give a negative size; 0 makes the row loop run no times.
    result.inside = RectI{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
    // A region at x = -3, 10 wide, keeps 7 columns from raster column 0 and skips the first 3 of
    // the buffer.
    result.skipX = left - region.x;
    result.skipY = top - region.y;
    return result;
}

// Calls `copy` (raster row, premultiplied row, count) for every row of `region` inside `raster`.
template <class Raster_, class Bytes, class Copy>
void forEachRow(Raster_& raster, const RectI& region, Bytes* rows, int stride, Copy copy) {
    const Overlap o = overlap(raster, region);
    for (int y = 0; y < o.inside.height; ++y) {
        // The buffer starts at the region's own corner, so clipped rows are stepped over. The
        // stride is in bytes, hence the offset is taken before the cast to pixels, and rows must
        // stay aligned for 32-bit access.
        auto* premultipliedRow = rows + static_cast<std::ptrdiff_t>(y + o.skipY) * stride;
        using Pixel = std::conditional_t<std::is_const_v<Bytes>, const std::uint32_t, std::uint32_t>;
        copy(raster.row(o.inside.y + y) + o.inside.x, reinterpret_cast<Pixel*>(premultipliedRow) + o.skipX,
             o.inside.width);
    }
}

// Rows go in short blocks so that the common blocks (nothing drawn, fully opaque) are answered
// for all their pixels at once; the loops within a block vectorise.
constexpr int BLOCK = 16;

template <class Visit>
void forEachBlock(int count, Visit visit) {
    // A row of 37 pixels is visited as 16, 16 and a rest of 5.
    const int whole = count - count % BLOCK;
    for (int x = 0; x < whole; x += BLOCK) visit(x, BLOCK);  // a constant size, unrolled
    if (whole < count) visit(whole, count - whole);
}

}  // namespace

void copyToPremultiplied(const Raster& source, const RectI& region, unsigned char* destination,
                         int destinationStride) {
    forEachRow(source, region, destination, destinationStride,
               [](const std::uint32_t* from, std::uint32_t* to, int count) {
                   // Transparent pixels are written as 0 too, so old contents of the buffer do not
                   // matter within the overlap; buffer pixels outside the raster are not touched.
                   for (int x = 0; x < count; ++x) to[x] = premultiplied(from[x]);
               });
}

void copyToClearedPremultiplied(const Raster& source, const RectI& region, unsigned char* destination,
                                int destinationStride) {
    forEachRow(source, region, destination, destinationStride,
               [](const std::uint32_t* from, std::uint32_t* to, int count) {
                   forEachBlock(count, [from, to](int start, int n) {
                       // The OR of the pixels has a zero top byte only if every alpha in the block
                       // is 0, whatever their colours.
                       std::uint32_t any = 0;
                       for (int x = start; x < start + n; ++x) any |= from[x];
                       if ((any >> 24) == 0) return;  // fully transparent: 0 is already there
                       for (int x = start; x < start + n; ++x)
                           if (from[x] >> 24) to[x] = premultiplied(from[x]);
                   });
               });
}

void copyFromPremultiplied(const unsigned char* source, int sourceStride, const RectI& region,
                           Raster& destination) {
    // Here the raster is the side written to, so the callback's first pointer is the target and
    // the second the source.
    forEachRow(destination, region, source, sourceStride,
               [](std::uint32_t* to, const std::uint32_t* from, int count) {
                   forEachBlock(count, [from, to](int start, int n) {
                       // The AND starts with all bits set and keeps a top byte of 255 only if
                       // every drawn pixel is opaque.
                       std::uint32_t anyDrawn = 0, anyOld = 0, allDrawn = ~0u;
                       for (int x = start; x < start + n; ++x) {
                           anyDrawn |= from[x];
                           anyOld |= to[x];
                           allDrawn &= from[x];
                       }
                       // Both conditions are needed: where old pixels are visible, a blank block
                       // means they were erased and must be cleared below.
                       if (anyDrawn == 0 && (anyOld >> 24) == 0) return;  // nothing drawn over transparent
                       if ((allDrawn >> 24) == 255) {                      // opaque: straight as it stands
                           std::copy(from + start, from + start + n, to + start);
                           return;
                       }
                       for (int x = start; x < start + n; ++x) to[x] = straightOver(from[x], to[x]);
                   });
               });
}

Raster blankPremultiplied(int width, int height) {
    Raster canvas(width, height, 0);
    // Zero is the same pixel in both forms, so only the flag has to change; without it
    // toStraightAlpha would return at once.
    canvas.premultiplied = true;
    return canvas;
}

namespace {

// `count` premultiplied pixels made straight in place, those fully transparent `transparent`.
void straightenRow(std::uint32_t* row, int count, std::uint32_t transparent) {
    forEachBlock(count, [row, transparent](int start, int n) {
        std::uint32_t anyDrawn = 0, allDrawn = ~0u;
        for (int x = start; x < start + n; ++x) {
            anyDrawn |= row[x];
            allDrawn &= row[x];
        }
        if ((allDrawn >> 24) == 255) return;  // opaque: straight as it stands
        if (anyDrawn == 0) {
            std::fill(row + start, row + start + n, transparent);
            return;
        }
        // Only a pixel that is exactly 0 takes the `transparent` colour; others go through the
        // table.
        for (int x = start; x < start + n; ++x) row[x] = row[x] == 0 ? transparent : straight(row[x]);
    });
}

}  // namespace

void toStraightAlpha(Raster& canvas, std::uint32_t transparent) {
    // Converting twice would brighten colours: 0x80400000 becomes 0x80800000, and a second pass
    // would make that 0x80FF0000.
    if (!canvas.premultiplied) return;
    canvas.premultiplied = false;
    for (int y = 0; y < canvas.height; ++y) straightenRow(canvas.row(y), canvas.width, transparent);
}

}  // namespace platform
