#include "pindra/textures/atlases/CanvasUpload.hpp"

#include "pindra/textures/helpers/TextureUtil.hpp"

#include "platform/core/WorkerPool.hpp"
#include "platform/render/GpuContext.hpp"

namespace pindra {

CanvasUpload::CanvasUpload(RasterPtr canvas)
    : canvas_(std::move(canvas)), straight_(TextureUtil::blankCanvas(canvas_->width, canvas_->height, false)) {
    TextureUtil::listenToCanvas(*canvas_, [this](const platform::RectI& region) { painted(region); });
}

CanvasUpload::~CanvasUpload() { TextureUtil::listenToCanvas(*canvas_, nullptr); }

void CanvasUpload::painted(const platform::RectI& region) {
    // Later drawings may paint over these pixels again; they are turned straight and uploaded again then.
    TextureUtil::awaitPixels(straight_);
    for (int y = region.y; y < region.y + region.height; ++y)
        platform::copyStraight(*canvas_, {region.x, y, region.width, 1}, platform::TRANSPARENT_WHITE,
                               straight_->row(y) + region.x);
    if (!storage_) storage_.emplace(canvas_->width, canvas_->height, *platform::GpuContext::current());
    storage_->uploadRegion(region, straight_->row(region.y) + region.x, straight_->width);
}

void CanvasUpload::finish() {
    TextureUtil::awaitPixels(canvas_);
    TextureUtil::awaitPixels(straight_);
    canvas_->pixels.swap(straight_->pixels);
    canvas_->premultiplied = false;
    // The premultiplied pixels are megabytes that a worker allocated: freed on a worker too, away
    // from the frame.
    platform::WorkerPool::shared().submit([premultiplied = std::move(straight_->pixels)] {});
    straight_->pixels.clear();
    whiteTexel_ = platform::searchWhiteTexel(*canvas_);
}

}  // namespace pindra
