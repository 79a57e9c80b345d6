/*
 * Draws a vector picture off the main thread and joins the results in build. While the worker
 * draws, load has already made the texture storage; the callback then stores the raster and the
 * white texel, and build passes all three to the bundle. The future from load has to complete
 * before build is called, or the raster is not there yet.
 */
#include "pindra/textures/loaders/VectorLoader.hpp"

#include "pindra/async/Completer.hpp"
#include "pindra/textures/helpers/TextureUtil.hpp"
#include "pindra/textures/internal/TextureBuildTarget.hpp"

#include "platform/core/WorkerPool.hpp"
#include "platform/render/GpuContext.hpp"

namespace pindra {

VectorLoader::VectorLoader(DrawingKindPtr drawing, bool autoScale, bool keepStageAspectRatio, const std::string& vAlign,
                           const std::string& hAlign)
    : id_(std::move(drawing)), autoScale_(autoScale) {
    if (keepStageAspectRatio) layoutContext_.emplace(vAlign, hAlign);
}

FuturePtr VectorLoader::load(RasterPtr canvas, std::optional<platform::Point> position) {
    const DrawingKind& kind = *id_.drawing();
    // Storage is for a raster of its own; a picture drawn into a canvas shares that canvas
    // instead.
    if (!canvas) makeStorage(kind);
    auto drawn = std::make_shared<Completer>();
    TextureUtil::createRasterOffThread(Drawable(kind.instantiate()), kind.designWidth(), kind.designHeight(),
                                       autoScale_, layoutContext_ ? &*layoutContext_ : nullptr, std::move(canvas),
                                       position, [this, drawn, alive = life_.watch()](TextureUtil::DrawnRaster result) {
                                           // The loader may have been destroyed while the worker
                                           // was drawing; its members are then left alone.
                                           if (!alive.expired()) {
                                               raster_ = std::move(result.raster);
                                               whiteTexel_ = result.whiteTexel;
                                           }
                                           // Completed even when the loader is gone, so that
                                           // whoever waits on the future is not left hanging.
                                           drawn->complete();
                                       });
    return drawn->future();
}

void VectorLoader::makeStorage(const DrawingKind& kind) {
    // Dropped before the context check, so without a graphics context there is no storage and
    // build passes null.
    storage_.reset();
    const auto context = platform::GpuContext::current();
    if (!context) return;
    // Uses the same size, scale and layout inputs as the drawing call, so that storage and raster
    // agree.
    const TextureUtil::RasterSize size = TextureUtil::rasterSize(
        kind.designWidth(), kind.designHeight(), autoScale_, layoutContext_ ? &*layoutContext_ : nullptr);
    storage_.emplace(size.width, size.height, *context);
}

void VectorLoader::unload() {
    whiteTexel_.reset();
    storage_.reset();
    // A raster of a full-screen background is megabytes: giving them back to the system is left
    // to a worker, away from the frame.
    if (raster_) platform::WorkerPool::shared().submit([raster = std::move(raster_)] {});
}

FuturePtr VectorLoader::build(internal::TextureBuildTarget& bundle) {
    bundle.createTextureFromRaster(id_, raster_, whiteTexel_, storage_ ? &*storage_ : nullptr);
    return nullptr;
}

}  // namespace pindra
