#pragma once

#include "pindra/textures/loaders/ScaledFileLoader.hpp"

#include "platform/formats/Movie.hpp"

#include <optional>
#include <string>
#include <vector>

namespace pindra {

// Reads a movie file: a movie that can be stepped gives one raster per frame, first to last; a
// movie of the older format, or any movie drawn into an atlas canvas, gives one raster.
class MovieLoader : public ScaledFileLoader {
public:
    MovieLoader(TextureKey id, std::string path, bool autoScale = true, bool keepStageAspectRatio = false,
                const std::string& vAlign = "", const std::string& hAlign = "");

    FuturePtr load(RasterPtr canvas = nullptr, std::optional<platform::Point> position = std::nullopt) override;
    void unload() override;
    FuturePtr build(internal::TextureBuildTarget& bundle) override;

    // Empty until loaded, and after a failed read.
    const std::vector<RasterPtr>& rasters() const { return rasters_; }

private:
    void arrived(const std::string& text);

    std::vector<RasterPtr> rasters_;
};

}  // namespace pindra
