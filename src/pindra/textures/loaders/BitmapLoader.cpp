/*
 * Loads one PNG: load starts the read, decoded turns the bytes into a raster drawn on the canvas
 * if one was given, and build hands that raster to the bundle, after which unload can drop it.
 */
#include "pindra/textures/loaders/BitmapLoader.hpp"

#include "pindra/textures/internal/TextureBuildTarget.hpp"
#include "pindra/utils/Log.hpp"

#include "platform/graphics/Png.hpp"

namespace pindra {

BitmapLoader::BitmapLoader(TextureKey id, std::string path, bool autoScale, bool keepStageAspectRatio,
                           const std::string& vAlign, const std::string& hAlign)
    : ScaledFileLoader(std::move(id), std::move(path), autoScale, keepStageAspectRatio, vAlign, hAlign) {}

FuturePtr BitmapLoader::load(RasterPtr canvas, std::optional<platform::Point> position) {
    startLoad(std::move(canvas), position);
    return read_.bytes(path_, "Loading texture IO error: {0}",
                       [this](std::vector<unsigned char>&& bytes) { decoded(bytes); });
}

void BitmapLoader::decoded(const std::vector<unsigned char>& bytes) {
    std::string error;
    auto image = platform::decodePng(bytes, &error);
    if (!image) {
        // A failed decode leaves the raster as it was, none on a first load. Path and reason are
        // joined to fill the message's single placeholder.
        Log::error("Loading texture IO error: {0}", path_ + ": " + error);
        return;
    }
    auto picture = std::make_shared<platform::Raster>(std::move(*image));
    raster_ = rasterOf(Drawable(picture), picture->width, picture->height, canvas_, position_);
    // The canvas is needed only for drawing, so the loader gives up its share here.
    canvas_.reset();
}

void BitmapLoader::unload() {
    stopLoad();
    raster_.reset();
}

FuturePtr BitmapLoader::build(internal::TextureBuildTarget& bundle) {
    // The raster may be none here; the registry then builds nothing.
    bundle.createTextureFromRaster(id_, raster_);
    return nullptr;
}

}  // namespace pindra
