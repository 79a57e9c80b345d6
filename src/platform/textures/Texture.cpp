#include "platform/textures/Texture.hpp"

#include "platform/core/Log.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace platform {

std::optional<TexCoord> findWhiteTexel(const PixelData& pixels) {
    constexpr std::uint32_t white = 0xFFFFFFFF;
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
            for (int x = probe - 1; x <= probe + 1 && x + 1 < pixels.width; ++x)
                if (whiteAround(x, y))
                    return TexCoord{static_cast<float>((x + 0.5) / pixels.width),
                                    static_cast<float>((y + 0.5) / pixels.height)};
        }
    return std::nullopt;
}

TextureStorage::TextureStorage(int width, int height, GpuContext& context)
    : width_(width), height_(height), context_(context.weak_from_this()) {
    if (width < 1 || height < 1) return;
    handle_ = context.backend().createTexture(width, height);
    if (handle_ == 0) return;
    // New storage holds anything; pixels no region reaches stay transparent white. A band at a
    // time keeps the blank small.
    constexpr int BAND_ROWS = 64;
    const int bandRows = std::min(height, BAND_ROWS);
    const std::vector<std::uint32_t> blank(std::size_t(width) * std::size_t(bandRows), TRANSPARENT_WHITE);
    for (int y = 0; y < height; y += bandRows)
        if (!uploadRegion({0, y, width, std::min(bandRows, height - y)}, blank.data(), width)) return;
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
    return context_.lock()->backend().uploadTextureRegion(handle_, region.x, region.y, region.width, region.height,
                                                          pixels, stride);
}

TextureHandle TextureStorage::release() {
    const TextureHandle handle = handle_;
    handle_ = 0;
    context_.reset();
    return handle;
}

Texture::Texture(std::optional<Rectangle> frame) : frame_(frame) {
    static std::atomic<std::uint64_t> made{0};
    id_ = ++made;
}

double ConcreteTexture::usableScale(double scale) {
    if (scale > 0 && std::isfinite(scale)) return scale;
    logWarn("A texture scale of " + std::to_string(scale) + " is not usable; taking 1");
    return 1;
}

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
    if (!filled.usable() || filled.width() != pixels.width || filled.height() != pixels.height ||
        pixels.pixels == nullptr)
        return upload(pixels, context);
    releaseStorage();
    pixelWidth_ = pixels.width;
    pixelHeight_ = pixels.height;
    handle_ = filled.release();
    context_ = context.weak_from_this();
    ++generation_;
    context.setWhiteTexel(handle_, findWhiteTexel(pixels));
    return true;
}

ConcreteTexture::~ConcreteTexture() { releaseStorage(); }

bool ConcreteTexture::upload(const PixelData& pixels, GpuContext& context) {
    if (pixels.width < 1 || pixels.height < 1 || pixels.pixels == nullptr) {
        logError("Cannot upload an empty picture into a texture");
        return false;
    }
    if (!hasStorage() || context_.lock().get() != &context || pixels.width != pixelWidth_ ||
        pixels.height != pixelHeight_) {
        releaseStorage();
        pixelWidth_ = pixels.width;
        pixelHeight_ = pixels.height;
        handle_ = context.backend().createTexture(pixelWidth_, pixelHeight_);
        if (handle_ == 0) return false;
        context_ = context.weak_from_this();
    }
    ++generation_;
    const bool uploaded = context.backend().uploadTexture(handle_, pixels.pixels);
    context.setWhiteTexel(handle_, uploaded ? findWhiteTexel(pixels) : std::nullopt);
    return uploaded;
}

void ConcreteTexture::releaseStorage() {
    if (auto context = context_.lock(); context && !context->isDisposed() && handle_ != 0) {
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
    return hasStorage() && context_.lock().get() == &context ? handle_ : 0;
}

SubTexture::SubTexture(std::shared_ptr<Texture> parent, const Rectangle& region, std::optional<Rectangle> frame)
    : Texture(frame), parent_(std::move(parent)), region_(region) {}

Rectangle SubTexture::region() const {
    const Rectangle outer = parent_->region();
    return {outer.x + region_.x, outer.y + region_.y, region_.width, region_.height};
}

}  // namespace platform
