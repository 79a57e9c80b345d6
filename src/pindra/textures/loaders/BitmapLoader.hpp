#pragma once

#include "pindra/textures/loaders/ScaledFileLoader.hpp"

#include <optional>
#include <string>

namespace pindra {

// Reads a PNG image from the application files, decodes it and rasterises it at the texture scale
// (or keeps it as it is without autoScale, cropping and canvas).
class BitmapLoader : public ScaledFileLoader {
public:
    BitmapLoader(TextureKey id, std::string path, bool autoScale = true, bool keepStageAspectRatio = false,
                 const std::string& vAlign = "", const std::string& hAlign = "");

    FuturePtr load(RasterPtr canvas = nullptr, std::optional<platform::Point> position = std::nullopt) override;
    void unload() override;
    FuturePtr build(internal::TextureBuildTarget& bundle) override;

    // None until loaded, and after a failed read or decode.
    const RasterPtr& raster() const { return raster_; }

private:
    void decoded(const std::vector<unsigned char>& bytes);

    RasterPtr raster_;
};

}  // namespace pindra
