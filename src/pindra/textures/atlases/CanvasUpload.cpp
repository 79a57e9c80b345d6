#include "pindra/textures/atlases/CanvasUpload.hpp"

#include "pindra/textures/helpers/TextureUtil.hpp"

#include "platform/render/GpuContext.hpp"

namespace pindra {

CanvasUpload::CanvasUpload(RasterPtr canvas) : canvas_(std::move(canvas)) {
    TextureUtil::listenToCanvas(*canvas_, [this](const platform::RectI& region) { painted(region); });
}

CanvasUpload::~CanvasUpload() { TextureUtil::listenToCanvas(*canvas_, nullptr); }

void CanvasUpload::painted(const platform::RectI& region) {
    // Later drawings may paint over these pixels again; they upload them again then.
    straight_.resize(std::size_t(region.width) * std::size_t(region.height));
    platform::copyStraight(*canvas_, region, platform::TRANSPARENT_WHITE, straight_.data());
    if (!storage_) storage_.emplace(canvas_->width, canvas_->height, *platform::GpuContext::current());
    storage_->uploadRegion(region, straight_.data(), region.width);
}

}  // namespace pindra
