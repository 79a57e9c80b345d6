#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// An in-memory image: 0xAARRGGBB pixels with straight (not premultiplied) alpha, row-major,
// top row first. A canvas that many drawings go into may hold its pixels premultiplied meanwhile
// (`blankPremultiplied` … `toStraightAlpha`), so that cairo paints into them in place.
struct Raster {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    bool premultiplied = false;

    Raster() = default;
    // A raster of width × height pixels, every one set to `fill`; negative sizes give an empty raster.
    Raster(int width, int height, std::uint32_t fill = 0);

    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // 0 (transparent black) outside the raster.
    std::uint32_t at(int x, int y) const;
    // Ignored outside the raster.
    void set(int x, int y, std::uint32_t argb);
    std::uint32_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const std::uint32_t* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
};

// Colours fully transparent but white, the canvas colour that keeps edges of drawings from
// darkening when a texture is filtered.
inline constexpr std::uint32_t TRANSPARENT_WHITE = 0x00FFFFFF;

// A canvas of width × height fully transparent pixels, held premultiplied until `toStraightAlpha`.
Raster blankPremultiplied(int width, int height);
// Turns a canvas held premultiplied back into straight pixels; those left fully transparent become
// `transparent`. A straight raster is left as it is.
void toStraightAlpha(Raster& canvas, std::uint32_t transparent);

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine scale(double sx, double sy);
    static Affine translate(double x, double y);
    // This transform followed by `next`.
    Affine then(const Affine& next) const;
    double mapX(double x, double y) const { return a * x + c * y + tx; }
    double mapY(double x, double y) const { return b * x + d * y + ty; }
};

struct RectF {
    double x = 0, y = 0, width = 0, height = 0;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
};

// Whole-pixel rectangle, used for the part of a raster an operation touches.
struct RectI {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// Cairo's ARGB32 is premultiplied; rasters are straight.
std::uint32_t premultiply(std::uint32_t straight);
std::uint32_t unpremultiply(std::uint32_t premultiplied);

// The whole pixels of `target` that a width × height picture under `transform` and the clip can touch.
RectI touchedPixels(const Raster& target, const Affine& transform, double width, double height,
                    const std::optional<RectF>& clip);

// Copies `region` of `source` (clipped to it) into premultiplied rows starting at `destination`,
// `destinationStride` bytes apart; the region's top-left lands on the first pixel.
void copyToPremultiplied(const Raster& source, const RectI& region, unsigned char* destination,
                         int destinationStride);
// The same into rows already cleared to 0 (a new cairo image): fully transparent pixels are
// skipped, so a fresh canvas costs one read.
void copyToClearedPremultiplied(const Raster& source, const RectI& region, unsigned char* destination,
                                int destinationStride);
// The reverse: premultiplied rows of region.width × region.height pixels become straight pixels of
// `destination` at the region's place (clipped to the raster). A pixel whose premultiplied value
// equals that of the pixel already there is left exactly as it was, so what a drawing did not touch
// keeps its colour (transparent white stays white) and loses no precision.
void copyFromPremultiplied(const unsigned char* source, int sourceStride, const RectI& region,
                           Raster& destination);

}  // namespace platform
