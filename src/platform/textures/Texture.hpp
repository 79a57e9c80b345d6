#pragma once

#include "platform/display/Geometry.hpp"
#include "platform/graphics/Raster.hpp"
#include "platform/render/GpuContext.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ConcreteTexture;

// Where a picture's white texel is, searched for beside its pixels (by the worker that drew them)
// so that the upload need not read them again.
struct FoundWhiteTexel {
    std::optional<TexCoord> at;
};

// Pixels handed to a texture: 0xAARRGGBB with straight alpha, rows packed tightly.
struct PixelData {
    int width = 0;
    int height = 0;
    const std::uint32_t* pixels = nullptr;
    // None: the upload searches the pixels.
    std::optional<FoundWhiteTexel> whiteTexel = std::nullopt;
};
inline PixelData pixelsOf(const Raster& raster, std::optional<FoundWhiteTexel> whiteTexel = std::nullopt) {
    return {raster.width, raster.height, raster.pixels.data(), whiteTexel};
}

// The texture coordinates of the centre of an opaque white pixel whose eight neighbours are
// opaque white too (so smoothing cannot blend in another colour), or none.
std::optional<TexCoord> findWhiteTexel(const PixelData& pixels);
inline FoundWhiteTexel searchWhiteTexel(const Raster& raster) { return {findWhiteTexel(pixelsOf(raster))}; }

// Storage made before the texture that shows it and filled a region at a time, so that no single
// frame uploads a whole large picture (an atlas, as its members are drawn). Nothing is uploaded
// when it is made; a texture takes it over once the regions hold the texture's pixels, and then
// uploads from its pixels only what no region reached.
class TextureStorage {
public:
    TextureStorage(int width, int height, GpuContext& context);
    ~TextureStorage();
    TextureStorage(const TextureStorage&) = delete;
    TextureStorage& operator=(const TextureStorage&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Made, and its context neither lost nor replaced.
    bool usable() const;
    // Straight pixels of `region` (inside the storage), rows `stride` pixels apart.
    bool uploadRegion(const RectI& region, const std::uint32_t* pixels, int stride);

private:
    friend class ConcreteTexture;
    // Uploads the parts of `pixels` (of the storage's size) that no region reached.
    bool fillGaps(const PixelData& pixels);
    // Hands the storage over; it is then empty.
    TextureHandle release();

    int width_;
    int height_;
    std::weak_ptr<GpuContext> context_;
    TextureHandle handle_ = 0;
    std::vector<RectI> filled_;  // the regions uploaded so far
};

// A picture to draw, measured in points: pixels ÷ the scale factor. A texture may stand for a
// region of another (a sub-texture), optionally with a trim frame: the frame is the full size of
// the original picture, and the region sits at (−frame.x, −frame.y) inside it.
class Texture {
public:
    virtual ~Texture() = default;

    // The size shown: the frame when there is one, the region otherwise.
    double width() const { return frame_ ? frame_->width : region().width; }
    double height() const { return frame_ ? frame_->height : region().height; }
    double nativeWidth() const { return width() * scale(); }
    double nativeHeight() const { return height() * scale(); }
    const std::optional<Rectangle>& frame() const { return frame_; }

    virtual double scale() const = 0;
    // The texture holding the pixels.
    virtual ConcreteTexture& root() = 0;
    virtual const ConcreteTexture& root() const = 0;
    // Where this texture lies inside its root, in points.
    virtual Rectangle region() const = 0;

    // Unique among every texture the process makes, never reused.
    std::uint64_t id() const { return id_; }

    // Names come from atlases and show in tree dumps.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

protected:
    explicit Texture(std::optional<Rectangle> frame = std::nullopt);

private:
    std::uint64_t id_;
    std::optional<Rectangle> frame_;
    std::string name_;
};

// A texture with storage of its own in a GPU context. Its storage can be released and made
// again; the object stays the same, so everything showing it shows the new pixels.
class ConcreteTexture : public Texture {
public:
    // Made in the given GPU context; without one, in the current context (the display's).
    static std::shared_ptr<ConcreteTexture> fromPixels(const PixelData& pixels, double scale, GpuContext& context);
    static std::shared_ptr<ConcreteTexture> fromPixels(const PixelData& pixels, double scale = 1);
    // Made in the current context, over `filled` when it holds these pixels there already.
    static std::shared_ptr<ConcreteTexture> fromPixels(const PixelData& pixels, double scale, TextureStorage& filled);
    ~ConcreteTexture() override;

    double scale() const override { return scale_; }
    ConcreteTexture& root() override { return *this; }
    const ConcreteTexture& root() const override { return *this; }
    Rectangle region() const override { return {0, 0, pixelWidth_ / scale_, pixelHeight_ / scale_}; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

    // Makes the storage again in the given context (when it is missing, lost, in another context
    // or of another size) and uploads the pixels into it. The context learns the pixels' white
    // texel. Without a context, the current one (the display's) is meant.
    bool upload(const PixelData& pixels, GpuContext& context);
    bool upload(const PixelData& pixels);
    // The same in the current context, taking over `filled` instead when it was made there and
    // holds these pixels (the caller uploaded them a region at a time).
    bool upload(const PixelData& pixels, TextureStorage& filled);
    // Gives the storage back; the texture draws nothing until the next upload.
    void releaseStorage();
    bool hasStorage() const;
    // The storage to draw with in that context, or 0 when the texture has none there.
    TextureHandle handleIn(const GpuContext& context) const;
    // Counts uploads, so that what was built from the pixels (a glow) knows when they changed.
    std::uint64_t generation() const { return generation_; }

private:
    ConcreteTexture(int width, int height, double scale) : pixelWidth_(width), pixelHeight_(height), scale_(scale) {}
    static double usableScale(double scale);

    int pixelWidth_;
    int pixelHeight_;
    double scale_;
    std::weak_ptr<GpuContext> context_;
    TextureHandle handle_ = 0;
    std::uint64_t generation_ = 0;
};

// A region of another texture, sharing its storage. The region is in the parent's points.
class SubTexture : public Texture {
public:
    SubTexture(std::shared_ptr<Texture> parent, const Rectangle& region, std::optional<Rectangle> frame = std::nullopt);

    double scale() const override { return parent_->scale(); }
    ConcreteTexture& root() override { return parent_->root(); }
    const ConcreteTexture& root() const override { return parent_->root(); }
    Rectangle region() const override;
    const std::shared_ptr<Texture>& parent() const { return parent_; }

private:
    std::shared_ptr<Texture> parent_;
    Rectangle region_;
};

}  // namespace platform
