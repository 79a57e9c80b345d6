#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

// How a batch lands on what is already drawn. `Auto` takes the parent's mode; `None` copies the
// source as it is (opaque drawing).
enum class BlendMode { Auto, Normal, None };

// 0 means "no texture": untextured, coloured triangles.
using TextureHandle = std::uint32_t;

// A place in a texture, from (0, 0) at its top-left corner to (1, 1) at its bottom-right.
struct TexCoord {
    float u = 0, v = 0;
};

// The colour a vertex tints its texel with (or shows alone), with its alpha.
struct VertexColor {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    // An 0xRRGGBB colour at an alpha from 0 to 1.
    static VertexColor of(std::uint32_t rgb, double alpha) {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb),
                channel(alpha)};
    }
    // A share from 0 to 1 (clamped; not a number is 0) as 0 to 255, rounded half away from zero as
    // std::lround rounds, without its library call: every quad of a frame takes one or four.
    static std::uint8_t channel(double share) {
        if (!(share > 0)) return 0;
        const double scaled = std::min(share, 1.0) * 255;
        const int whole = static_cast<int>(scaled);  // rounded down, as it is not negative
        return static_cast<std::uint8_t>(scaled - whole >= 0.5 ? whole + 1 : whole);
    }
};

// One corner of a triangle, in stage pixels.
struct Vertex {
    float x = 0, y = 0;
    VertexColor color;
    TexCoord uv;
};

// Whole stage pixels.
struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ClipRect&) const = default;
};

// What the painter needs from a GPU (or a stand-in for one). Pixels are 0xAARRGGBB with straight
// alpha, rows packed tightly.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // 0 when the storage could not be made.
    virtual TextureHandle createTexture(int width, int height) = 0;
    virtual bool uploadTexture(TextureHandle texture, const std::uint32_t* pixels) = 0;
    // Replaces the width × height pixels at (x, y); source rows lie `stride` pixels apart.
    virtual bool uploadTextureRegion(TextureHandle texture, int x, int y, int width, int height,
                                     const std::uint32_t* pixels, int stride) = 0;
    virtual void destroyTexture(TextureHandle texture) = 0;
    // Frees every texture at once: the storage is gone with a lost context.
    virtual void destroyAllTextures() = 0;

    virtual void setClip(const std::optional<ClipRect>& clip) = 0;
    virtual void drawTriangles(TextureHandle texture, BlendMode blend, const std::vector<Vertex>& vertices,
                               const std::vector<int>& indices) = 0;
    // Runs `draw` with every triangle going to a transparent offscreen image of that size, and
    // returns its pixels.
    virtual std::vector<std::uint32_t> drawOffscreen(int width, int height, const std::function<void()>& draw) = 0;

    // Told when the backend lost the storage of every texture by itself (its renderer was
    // replaced): the GPU context it serves is lost.
    void setLossHandler(std::function<void()> handler) { lossHandler_ = std::move(handler); }

protected:
    void reportLoss() {
        if (lossHandler_) lossHandler_();
    }

private:
    std::function<void()> lossHandler_;
};

}  // namespace platform
