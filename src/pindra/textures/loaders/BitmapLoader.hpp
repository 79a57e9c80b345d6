#pragma once

#include "pindra/layouts/LayoutContext.hpp"
#include "pindra/textures/ITextureLoader.hpp"
#include "pindra/textures/helpers/FileRead.hpp"

#include <optional>
#include <string>

namespace pindra {

// Reads a PNG image from the application files, decodes it and rasterises it at the texture scale
// (or keeps it as it is without autoScale, cropping and canvas).
class BitmapLoader : public ITextureLoader {
public:
    BitmapLoader(TextureKey id, std::string path, bool autoScale = true, bool keepStageAspectRatio = false,
                 const std::string& vAlign = "", const std::string& hAlign = "");

    const TextureKey& id() const override { return id_; }
    FuturePtr load(RasterPtr canvas = nullptr, std::optional<platform::Point> position = std::nullopt) override;
    void unload() override;
    FuturePtr build(internal::TextureBuildTarget& bundle) override;

    // None until loaded, and after a failed read or decode.
    const RasterPtr& raster() const { return raster_; }

private:
    void decoded(const std::vector<unsigned char>& bytes);

    TextureKey id_;
    std::string path_;
    bool autoScale_;
    std::optional<LayoutContext> layoutContext_;
    RasterPtr canvas_;
    std::optional<platform::Point> position_;
    FileRead read_;
    RasterPtr raster_;
};

}  // namespace pindra
