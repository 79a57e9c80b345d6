#pragma once

#include "pindra/layouts/LayoutContext.hpp"
#include "pindra/textures/ITextureLoader.hpp"
#include "pindra/textures/helpers/FileRead.hpp"

#include "platform/formats/Movie.hpp"

#include <optional>
#include <string>
#include <vector>

namespace pindra {

// Reads a movie file: a movie that can be stepped gives one raster per frame, first to last; a
// movie of the older format, or any movie drawn into an atlas canvas, gives one raster.
class MovieLoader : public ITextureLoader {
public:
    MovieLoader(TextureKey id, std::string path, bool autoScale = true, bool keepStageAspectRatio = false,
                const std::string& vAlign = "", const std::string& hAlign = "");

    const TextureKey& id() const override { return id_; }
    FuturePtr load(RasterPtr canvas = nullptr, std::optional<platform::Point> position = std::nullopt) override;
    void unload() override;
    FuturePtr build(internal::TextureBuildTarget& bundle) override;

    // Empty until loaded, and after a failed read.
    const std::vector<RasterPtr>& rasters() const { return rasters_; }

private:
    void arrived(const std::string& text);
    RasterPtr rasterOf(const Drawable& picture, double width, double height, RasterPtr canvas,
                       std::optional<platform::Point> position) const;

    TextureKey id_;
    std::string path_;
    bool autoScale_;
    std::optional<LayoutContext> layoutContext_;
    RasterPtr canvas_;
    std::optional<platform::Point> position_;
    FileRead read_;
    std::vector<RasterPtr> rasters_;
};

}  // namespace pindra
