/*
 * Copies a canvas into texture storage region by region, driven by a paint listener that lives
 * exactly as long as the object, since it holds a bare `this`.
 */
#include "pindra/textures/atlases/CanvasUpload.hpp"

#include "pindra/textures/helpers/TextureUtil.hpp"

#include "platform/render/GpuContext.hpp"

namespace pindra {

CanvasUpload::CanvasUpload(RasterPtr canvas) : canvas_(std::move(canvas)) {
    TextureUtil::listenToCanvas(*canvas_, [this](const platform::RectI& region) { painted(region); });
}

CanvasUpload::~CanvasUpload() { TextureUtil::listenToCanvas(*canvas_, nullptr); }

void CanvasUpload::painted(const platform::RectI& region) {
    // Later drawings may paint over these pixels again; they are uploaded again then.
    if (!storage_) storage_.emplace(canvas_->width, canvas_->height, *platform::GpuContext::current());
    storage_->uploadRegion(region, canvas_->row(region.y) + region.x, canvas_->width);
}

void CanvasUpload::finish() {
    // The search reads pixels, and a worker may still be clearing them if nothing was painted.
    TextureUtil::awaitPixels(canvas_);
    whiteTexel_ = platform::searchWhiteTexel(*canvas_);
}

}  // namespace pindra
