#include "pindra/textures/loaders/BitmapLoader.hpp"

#include "pindra/textures/helpers/TextureUtil.hpp"
#include "pindra/textures/internal/TextureBuildTarget.hpp"
#include "pindra/utils/Log.hpp"

#include "platform/graphics/Png.hpp"

namespace pindra {

BitmapLoader::BitmapLoader(TextureKey id, std::string path, bool autoScale, bool keepStageAspectRatio,
                           const std::string& vAlign, const std::string& hAlign)
    : id_(std::move(id)), path_(std::move(path)), autoScale_(autoScale) {
    if (keepStageAspectRatio) layoutContext_.emplace(vAlign, hAlign);
}

FuturePtr BitmapLoader::load(RasterPtr canvas, std::optional<platform::Point> position) {
    canvas_ = std::move(canvas);
    position_ = position;
    return read_.bytes(path_, "Loading texture IO error: {0}",
                       [this](std::vector<unsigned char>&& bytes) { decoded(bytes); });
}

void BitmapLoader::decoded(const std::vector<unsigned char>& bytes) {
    std::string error;
    auto image = platform::decodePng(bytes, &error);
    if (!image) {
        Log::error("Loading texture IO error: {0}", path_ + ": " + error);
        return;
    }
    auto picture = std::make_shared<platform::Raster>(std::move(*image));
    raster_ = TextureUtil::createRaster(Drawable(picture), picture->width, picture->height, autoScale_,
                                        layoutContext_ ? &*layoutContext_ : nullptr, canvas_, position_);
    canvas_.reset();
}

void BitmapLoader::unload() {
    read_.stop();
    raster_.reset();
    canvas_.reset();
}

FuturePtr BitmapLoader::build(internal::TextureBuildTarget& bundle) {
    bundle.createTextureFromRaster(id_, raster_);
    return nullptr;
}

}  // namespace pindra
