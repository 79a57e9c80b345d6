/*
 * Turns the text of a movie file into rasters in two stages: load reads and parses it, and build
 * later gives the bundle one raster or a list. The canvas and position stored by startLoad have to
 * last until the text arrives, because arrived draws with them.
 */
#include "pindra/textures/loaders/MovieLoader.hpp"

#include "pindra/textures/internal/TextureBuildTarget.hpp"
#include "pindra/utils/Log.hpp"

namespace pindra {

namespace {
constexpr const char* READ_FAILED = "Loading texture IO error: {0}";
}

MovieLoader::MovieLoader(TextureKey id, std::string path, bool autoScale, bool keepStageAspectRatio,
                         const std::string& vAlign, const std::string& hAlign)
    : ScaledFileLoader(std::move(id), std::move(path), autoScale, keepStageAspectRatio, vAlign, hAlign) {}

FuturePtr MovieLoader::load(RasterPtr canvas, std::optional<platform::Point> position) {
    startLoad(std::move(canvas), position);
    return read_.text(path_, READ_FAILED, [this](std::string&& text) { arrived(text); });
}

void MovieLoader::arrived(const std::string& text) {
    std::string error;
    const auto movie = platform::Movie::parse(text, path_, &error);
    // Cleared before the result is checked, so after a failed parse nothing from an earlier load
    // remains and build creates no texture.
    rasters_.clear();
    if (!movie) {
        Log::error(READ_FAILED, path_ + ": " + error);
    } else if (!movie->canStep() || canvas_) {
        // A canvas offers one position, so a movie with several frames still gives one raster
        // there.
        rasters_.push_back(rasterOf(Drawable(*movie), movie->width(), movie->height(), canvas_, position_));
    } else {
        for (const auto& frame : movie->frames())
            rasters_.push_back(rasterOf(Drawable(frame), frame->designWidth(), frame->designHeight(), nullptr, std::nullopt));
    }
    // Released on failure too, so the loader does not hold on to the canvas after its load.
    canvas_.reset();
}

void MovieLoader::unload() {
    stopLoad();
    rasters_.clear();
}

FuturePtr MovieLoader::build(internal::TextureBuildTarget& bundle) {
    if (rasters_.size() >= 2) {
        bundle.createTextureFromRasterList(id_, rasters_);
    } else if (rasters_.size() == 1) {
        bundle.createTextureFromRaster(id_, rasters_.front());
    }
    return nullptr;
}

}  // namespace pindra
