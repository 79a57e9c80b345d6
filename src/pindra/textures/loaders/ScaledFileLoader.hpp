#pragma once

#include "pindra/layouts/LayoutContext.hpp"
#include "pindra/textures/ITextureLoader.hpp"
#include "pindra/textures/helpers/Drawable.hpp"
#include "pindra/textures/helpers/FileRead.hpp"

#include <optional>
#include <string>

namespace pindra {

// What the loaders of pictures read from a file share: the key and path, the scaling and stage
// cropping settings, and the canvas and position of the load under way.
class ScaledFileLoader : public ITextureLoader {
public:
    const TextureKey& id() const override { return id_; }

protected:
    ScaledFileLoader(TextureKey id, std::string path, bool autoScale, bool keepStageAspectRatio,
                     const std::string& vAlign, const std::string& hAlign);

    // Keeps where the coming load is drawn (none: a raster of its own).
    void startLoad(RasterPtr canvas, std::optional<platform::Point> position);
    // Stops a read under way and drops the canvas.
    void stopLoad();
    // The picture rasterised at the texture scale, cropped to the stage when asked.
    RasterPtr rasterOf(const Drawable& picture, double width, double height, RasterPtr canvas,
                       std::optional<platform::Point> position) const;

    TextureKey id_;
    std::string path_;
    RasterPtr canvas_;
    std::optional<platform::Point> position_;
    FileRead read_;

private:
    bool autoScale_;
    std::optional<LayoutContext> layoutContext_;
};

}  // namespace pindra
