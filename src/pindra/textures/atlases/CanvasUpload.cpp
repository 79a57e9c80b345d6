#include "pindra/textures/atlases/CanvasUpload.hpp"

#include "pindra/textures/helpers/TextureUtil.hpp"

#include "platform/render/GpuContext.hpp"

#include <algorithm>

namespace pindra {

namespace {

// As `toStraightAlpha` turns the pixel once the canvas is finished.
std::uint32_t finishedPixel(std::uint32_t premultiplied) {
    if (premultiplied == 0) return platform::TRANSPARENT_WHITE;
    if (premultiplied >> 24 == 255) return premultiplied;
    return platform::unpremultiply(premultiplied);
}

}  // namespace

CanvasUpload::CanvasUpload(RasterPtr canvas) : canvas_(std::move(canvas)) {
    TextureUtil::listenToCanvas(*canvas_, [this](const platform::RectI& region) { painted(region); });
}

CanvasUpload::~CanvasUpload() { TextureUtil::listenToCanvas(*canvas_, nullptr); }

void CanvasUpload::painted(const platform::RectI& region) {
    // Later drawings may paint over these pixels again; they upload them again then.
    straight_.resize(std::size_t(region.width) * std::size_t(region.height));
    std::uint32_t* to = straight_.data();
    for (int y = region.y; y < region.y + region.height; ++y) {
        const std::uint32_t* from = canvas_->row(y) + region.x;
        if (canvas_->premultiplied) {
            for (int x = 0; x < region.width; ++x) to[x] = finishedPixel(from[x]);
        } else {
            std::copy_n(from, region.width, to);
        }
        to += region.width;
    }
    if (!storage_) storage_.emplace(canvas_->width, canvas_->height, *platform::GpuContext::current());
    storage_->uploadRegion(region, straight_.data(), region.width);
}

}  // namespace pindra
