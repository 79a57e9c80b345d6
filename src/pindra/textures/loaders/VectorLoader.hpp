#pragma once

#include "pindra/layouts/LayoutContext.hpp"
#include "pindra/textures/ITextureLoader.hpp"

#include "platform/core/LifeToken.hpp"
#include "platform/textures/Texture.hpp"

#include <optional>
#include <string>

namespace pindra {

// Rasterises one vector drawing at the texture scale (or at design size without autoScale),
// optionally cropped to the stage's aspect ratio (full-screen backgrounds). `load` hands the
// drawing to the worker pool; its future completes when the raster has reached the main thread
// (in virtual time, on the next frame). A raster of its own gets its texture storage as the
// drawing starts, so that the frame it arrives in only uploads it.
class VectorLoader : public ITextureLoader {
public:
    VectorLoader(DrawingKindPtr drawing, bool autoScale = true, bool keepStageAspectRatio = false,
                 const std::string& vAlign = "", const std::string& hAlign = "");

    const TextureKey& id() const override { return id_; }
    FuturePtr load(RasterPtr canvas = nullptr, std::optional<platform::Point> position = std::nullopt) override;
    void unload() override;
    FuturePtr build(internal::TextureBuildTarget& bundle) override;

    const RasterPtr& raster() const { return raster_; }

private:
    void makeStorage(const DrawingKind& kind);

    TextureKey id_;
    bool autoScale_;
    // Only when cropping to the stage: empty alignments take the global context's.
    std::optional<LayoutContext> layoutContext_;
    RasterPtr raster_;
    std::optional<platform::FoundWhiteTexel> whiteTexel_;  // searched beside the raster, when it was
    std::optional<platform::TextureStorage> storage_;       // for a raster of its own
    platform::LifeToken life_;
};

}  // namespace pindra
