/*
 * Keeps pictures in GPU textures and finds in them a white spot that the context is told about.
 * Pixels reach a ConcreteTexture either in one upload or through a TextureStorage, which is filled
 * region by region, completed from the full picture and then handed over. Both hold their context
 * weakly and treat handle 0 as no storage, so a lost or disposed context leaves nothing to free. A
 * SubTexture owns no storage and only shifts its region into its parent's.
 */
#include "platform/textures/Texture.hpp"

#include "platform/core/Log.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace platform {

std::optional<TexCoord> findWhiteTexel(const PixelData& pixels) {
    constexpr std::uint32_t white = 0xFFFFFFFF;
    // The row is widened before multiplying so that a large picture cannot overflow an int.
    const auto at = [&](int x, int y) { return pixels.pixels[static_cast<std::size_t>(y) * pixels.width + x]; };
    const auto whiteAround = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (at(x + dx, y + dy) != white) return false;
        return true;
    };
    if (pixels.pixels == nullptr) return std::nullopt;
    // A centre needs the pixels beside it white too, so a pixel that is not white rules out the
    // three centres around it: where nothing is white, one pixel in three is read.
    for (int y = 1; y + 1 < pixels.height; ++y)
        for (int probe = 2; probe < pixels.width; probe += 3) {
            if (at(probe, y) != white) continue;
            // The bound on x keeps the right neighbour inside the row. In a picture 8 wide, probes
            // 2 and 5 cover centres 1 to 3 and 4 to 6, which are all that have neighbours on both
            // sides.
            for (int x = probe - 1; x <= probe + 1 && x + 1 < pixels.width; ++x)
                if (whiteAround(x, y))
                    return TexCoord{static_cast<float>((x + 0.5) / pixels.width),
                                    static_cast<float>((y + 0.5) / pixels.height)};
        }
    return std::nullopt;
}

namespace {

// A search result that holds no position means the picture was searched and has no such texel, so
// it is not searched again.
std::optional<TexCoord> whiteTexelOf(const PixelData& pixels) {
    return pixels.whiteTexel ? pixels.whiteTexel->at : findWhiteTexel(pixels);
}

// The parts of the width × height area from (0, 0) that none of `covered` (inside it) reaches, as
// rectangles that do not overlap: bands of rows, joined where neighbouring bands have the same gaps.
std::vector<RectI> uncoveredRegions(int width, int height, const std::vector<RectI>& covered) {
    // The rows where what is covered can change: the area's and each rectangle's top and bottom.
    std::vector<int> edges{0, height};
    for (const RectI& r : covered) {
        edges.push_back(r.y);
        edges.push_back(r.y + r.height);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<RectI> gaps;
    std::size_t above = 0;  // where the band above's gaps begin in `gaps`
    std::vector<std::pair<int, int>> spans, bandGaps;
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        // Every top and bottom is an edge, so a rectangle covers a band's full height or none of
        // it.
        const int top = edges[band], bottom = edges[band + 1];
        spans.clear();
        for (const RectI& r : covered)
            if (r.y <= top && r.y + r.height >= bottom) spans.emplace_back(r.x, r.x + r.width);
        std::sort(spans.begin(), spans.end());
        bandGaps.clear();
        int x = 0;
        // Sweeps left to right with x as the end of what is covered so far; the max copes with
        // rectangles that overlap or lie inside one another.
        for (const auto& [left, right] : spans) {
            if (left > x) bandGaps.emplace_back(x, left);
            x = std::max(x, right);
        }
        if (x < width) bandGaps.emplace_back(x, width);

        // A 4 × 4 area with its top left 2 × 2 covered has bands 0 to 2 and 2 to 4 with gaps 2 to
        // 4 and 0 to 4. They differ, so two rectangles result. The emptiness test comes before
        // `gaps.back()`, which needs an element.
        const bool sameAsAbove =
            gaps.size() - above == bandGaps.size() && !bandGaps.empty() && gaps.back().y + gaps.back().height == top &&
            std::equal(bandGaps.begin(), bandGaps.end(), gaps.begin() + std::ptrdiff_t(above),
                       [](const std::pair<int, int>& gap, const RectI& r) {
                           return r.x == gap.first && r.x + r.width == gap.second;
                       });
        if (sameAsAbove) {
            for (std::size_t i = above; i < gaps.size(); ++i) gaps[i].height += bottom - top;
            continue;
        }
        above = gaps.size();
        for (const auto& [left, right] : bandGaps) gaps.push_back({left, top, right - left, bottom - top});
    }
    return gaps;
}

}  // namespace

// A size below 1 makes no GPU texture; the handle stays 0 and `usable` is false.
TextureStorage::TextureStorage(int width, int height, GpuContext& context)
    : width_(width), height_(height), context_(context.weak_from_this()) {
    if (width >= 1 && height >= 1) handle_ = context.backend().createTexture(width, height);
}

TextureStorage::~TextureStorage() {
    if (auto context = context_.lock(); context && !context->isDisposed() && handle_ != 0)
        context->backend().destroyTexture(handle_);
}

bool TextureStorage::usable() const {
    const auto context = context_.lock();
    return handle_ != 0 && context && !context->isDisposed() && context == GpuContext::current();
}

bool TextureStorage::uploadRegion(const RectI& region, const std::uint32_t* pixels, int stride) {
    if (region.empty()) return true;
    if (!usable() || region.x < 0 || region.y < 0 || region.x + region.width > width_ ||
        region.y + region.height > height_)
        return false;
    if (!context_.lock()->backend().uploadTextureRegion(handle_, region.x, region.y, region.width, region.height,
                                                        pixels, stride))
        return false;
    // Recorded only once the upload succeeded, because fillGaps leaves out whatever is listed
    // here.
    filled_.push_back(region);
    return true;
}

bool TextureStorage::fillGaps(const PixelData& pixels) {
    // The gaps are computed in full before the loop, so the regions that uploadRegion adds to
    // `filled_` do not disturb it.
    for (const RectI& gap : uncoveredRegions(width_, height_, filled_)) {
        // Rows of the full picture are `width_` apart: in storage 100 wide, a gap at (10, 3)
        // starts 310 pixels in.
        const std::uint32_t* corner = pixels.pixels + std::size_t(gap.y) * std::size_t(width_) + std::size_t(gap.x);
        if (!uploadRegion(gap, corner, width_)) return false;
    }
    return true;
}

// Ownership passes to the caller; with the handle at 0, the destructor has nothing left to
// destroy.
TextureHandle TextureStorage::release() {
    const TextureHandle handle = handle_;
    handle_ = 0;
    context_.reset();
    return handle;
}

Texture::Texture(std::optional<Rectangle> frame) : frame_(frame) {
    static std::atomic<std::uint64_t> made{0};
    // The counter is atomic, so textures made on several threads still get different ids; the
    // first is 1.
    id_ = ++made;
}

// Sizes in points are pixels divided by the scale, so zero, negative, infinite and NaN scales are
// replaced.
double ConcreteTexture::usableScale(double scale) {
    if (scale > 0 && std::isfinite(scale)) return scale;
    logWarn("A texture scale of " + std::to_string(scale) + " is not usable; taking 1");
    return 1;
}

// The texture is returned even when the upload fails; `hasStorage` tells whether it got any.
std::shared_ptr<ConcreteTexture> ConcreteTexture::fromPixels(const PixelData& pixels, double scale, GpuContext& context) {
    auto texture = std::shared_ptr<ConcreteTexture>(new ConcreteTexture(pixels.width, pixels.height, usableScale(scale)));
    texture->upload(pixels, context);
    return texture;
}

std::shared_ptr<ConcreteTexture> ConcreteTexture::fromPixels(const PixelData& pixels, double scale,
                                                            TextureStorage& filled) {
    auto texture = std::shared_ptr<ConcreteTexture>(new ConcreteTexture(pixels.width, pixels.height, usableScale(scale)));
    texture->upload(pixels, filled);
    return texture;
}

std::shared_ptr<ConcreteTexture> ConcreteTexture::fromPixels(const PixelData& pixels, double scale) {
    return fromPixels(pixels, scale, *GpuContext::current());
}

bool ConcreteTexture::upload(const PixelData& pixels) { return upload(pixels, *GpuContext::current()); }

bool ConcreteTexture::upload(const PixelData& pixels, TextureStorage& filled) {
    GpuContext& context = *GpuContext::current();
    // The size is checked before fillGaps, which steps through the pixels by the storage's own
    // width. When any test fails, the picture is uploaded whole into the texture's own storage and
    // `filled` keeps what it had.
    if (!filled.usable() || filled.width() != pixels.width || filled.height() != pixels.height ||
        pixels.pixels == nullptr || !filled.fillGaps(pixels))
        return upload(pixels, context);
    // The old storage must go before `handle_` is overwritten, or nothing would be left to destroy
    // it by.
    releaseStorage();
    pixelWidth_ = pixels.width;
    pixelHeight_ = pixels.height;
    handle_ = filled.release();
    context_ = context.weak_from_this();
    ++generation_;
    context.setWhiteTexel(handle_, whiteTexelOf(pixels));
    return true;
}

ConcreteTexture::~ConcreteTexture() { releaseStorage(); }

bool ConcreteTexture::upload(const PixelData& pixels, GpuContext& context) {
    // An empty picture is refused before anything changes, so the texture keeps the pixels it had.
    if (pixels.width < 1 || pixels.height < 1 || pixels.pixels == nullptr) {
        logError("Cannot upload an empty picture into a texture");
        return false;
    }
    // Storage of the same size in the same context is reused, which keeps the handle unchanged.
    if (!hasStorage() || context_.lock().get() != &context || pixels.width != pixelWidth_ ||
        pixels.height != pixelHeight_) {
        releaseStorage();
        pixelWidth_ = pixels.width;
        pixelHeight_ = pixels.height;
        handle_ = context.backend().createTexture(pixelWidth_, pixelHeight_);
        if (handle_ == 0) return false;
        context_ = context.weak_from_this();
    }
    // Counted before the upload is tried, so a failed one changes the generation as well.
    ++generation_;
    const bool uploaded = context.backend().uploadTexture(handle_, pixels.pixels);
    // After a failed upload the white texel is cleared, since the storage may not hold these
    // pixels.
    context.setWhiteTexel(handle_, uploaded ? whiteTexelOf(pixels) : std::nullopt);
    return uploaded;
}

void ConcreteTexture::releaseStorage() {
    if (auto context = context_.lock(); context && !context->isDisposed() && handle_ != 0) {
        // The context forgets the white texel first, so that it keeps no entry for a destroyed
        // handle. Calling this again does nothing more, as the handle is then 0.
        context->setWhiteTexel(handle_, std::nullopt);
        context->backend().destroyTexture(handle_);
    }
    handle_ = 0;
    context_.reset();
}

bool ConcreteTexture::hasStorage() const {
    const auto context = context_.lock();
    return handle_ != 0 && context && !context->isDisposed();
}

TextureHandle ConcreteTexture::handleIn(const GpuContext& context) const {
    // Asked for every quad drawn: the context is locked once.
    if (handle_ == 0) return 0;
    // A handle means something only in the context that made it, so any other context gets 0.
    return context_.lock().get() == &context && !context.isDisposed() ? handle_ : 0;
}

SubTexture::SubTexture(std::shared_ptr<Texture> parent, const Rectangle& region, std::optional<Rectangle> frame)
    : Texture(frame), parent_(std::move(parent)), region_(region) {}

Rectangle SubTexture::region() const {
    // The parent resolves its own region first, so nesting adds up: a parent at (10, 20) in the
    // root and a region at (5, 5) give (15, 25). The size is this region's own.
    const Rectangle outer = parent_->region();
    return {outer.x + region_.x, outer.y + region_.y, region_.width, region_.height};
}

}  // namespace platform
