#pragma once

#include "pindra/async/Future.hpp"

#include "platform/core/LifeToken.hpp"
#include "platform/textures/TextureAtlas.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pindra {

// Holds the skeletons of packed skeleton files and builds their texture atlases: the skeleton
// data and the atlas regions are scaled to the texture scale (with autoScale) and the atlas image
// is rasterised at it. Skeletons and atlases are looked up by the skeleton's name. A reload
// uploads the new pixels into the atlas texture of the first build.
class SkeletonFactory {
public:
    explicit SkeletonFactory(bool generateMipMaps = false) : generateMipMaps_(generateMipMaps) {}

    // Completes, with no value, when the skeleton's atlas is built, or, after a logged error, when
    // the file could not be used. Throws `std::invalid_argument` when given no bytes.
    FuturePtr load(const std::vector<unsigned char>& bytes, bool autoScale = true);
    // Releases the GPU storage of every atlas texture; the objects stay.
    void unload();

    // None for a name that has nothing.
    const nlohmann::json* getSkeletonData(const std::string& name) const;
    std::shared_ptr<platform::TextureAtlas> getTextureAtlas(const std::string& name) const;
    // The atlas of the last completed load.
    const std::string& atlasName() const { return atlasName_; }
    bool generateMipMaps() const { return generateMipMaps_; }

private:
    void imageDecoded(const std::string& name, const std::vector<unsigned char>& image);
    void buildAtlas(const std::string& name, const platform::Raster& image);
    std::string scaledAtlasDescriptor(const std::string& atlasData) const;

    bool generateMipMaps_;
    bool autoScale_ = true;
    std::string atlasName_;
    std::map<std::string, nlohmann::json> skeletons_;
    std::map<std::string, std::string> atlasData_;
    std::map<std::string, std::shared_ptr<platform::TextureAtlas>> atlases_;
    platform::LifeToken life_;
};

}  // namespace pindra
