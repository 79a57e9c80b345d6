#include "pindra/textures/loaders/VectorLoader.hpp"

#include "pindra/async/Completer.hpp"
#include "pindra/textures/helpers/TextureUtil.hpp"
#include "pindra/textures/internal/TextureBuildTarget.hpp"

namespace pindra {

VectorLoader::VectorLoader(DrawingKindPtr drawing, bool autoScale, bool keepStageAspectRatio, const std::string& vAlign,
                           const std::string& hAlign)
    : id_(std::move(drawing)), autoScale_(autoScale) {
    if (keepStageAspectRatio) layoutContext_.emplace(vAlign, hAlign);
}

FuturePtr VectorLoader::load(RasterPtr canvas, std::optional<platform::Point> position) {
    const DrawingKind& kind = *id_.drawing();
    auto drawn = std::make_shared<Completer>();
    TextureUtil::createRasterOffThread(Drawable(kind.instantiate()), kind.designWidth(), kind.designHeight(),
                                       autoScale_, layoutContext_ ? &*layoutContext_ : nullptr, std::move(canvas),
                                       position, [this, drawn, alive = life_.watch()](RasterPtr raster) {
                                           if (!alive.expired()) raster_ = std::move(raster);
                                           drawn->complete();
                                       });
    return drawn->future();
}

FuturePtr VectorLoader::build(internal::TextureBuildTarget& bundle) {
    bundle.createTextureFromRaster(id_, raster_);
    return nullptr;
}

}  // namespace pindra
