/*
 * Holds what file-based picture loaders have in common. A subclass calls startLoad before its
 * read, draws with rasterOf once the data is there, and calls stopLoad when unloading.
 */
#include "pindra/textures/loaders/ScaledFileLoader.hpp"

#include "pindra/textures/helpers/TextureUtil.hpp"

namespace pindra {

ScaledFileLoader::ScaledFileLoader(TextureKey id, std::string path, bool autoScale, bool keepStageAspectRatio,
                                   const std::string& vAlign, const std::string& hAlign)
    : id_(std::move(id)), path_(std::move(path)), autoScale_(autoScale) {
    // Left empty when no cropping is wanted; rasterOf then passes a null layout.
    if (keepStageAspectRatio) layoutContext_.emplace(vAlign, hAlign);
}

void ScaledFileLoader::startLoad(RasterPtr canvas, std::optional<platform::Point> position) {
    canvas_ = std::move(canvas);
    position_ = position;
}

void ScaledFileLoader::stopLoad() {
    read_.stop();
    canvas_.reset();
}

// The canvas is an argument, not read from canvas_, so one load can also make several separate
// rasters.
RasterPtr ScaledFileLoader::rasterOf(const Drawable& picture, double width, double height, RasterPtr canvas,
                                     std::optional<platform::Point> position) const {
    return TextureUtil::createRaster(picture, width, height, autoScale_, layoutContext_ ? &*layoutContext_ : nullptr,
                                     std::move(canvas), position);
}

}  // namespace pindra
