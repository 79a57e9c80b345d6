#pragma once

#include "pindra/async/Future.hpp"
#include "pindra/textures/TextureKey.hpp"
#include "pindra/textures/helpers/Drawable.hpp"

#include "platform/textures/Texture.hpp"

#include <pugixml.hpp>

#include <vector>

namespace pindra::internal {

// The build operations of a texture bundle, called back by its loaders' `build` (the framework's
// own level, "com.pindra.internal"). A first build makes and stores a new object under the key; a
// later one uploads the new pixels into the stored object. Missing data (a file that failed to
// load) builds nothing.
class TextureBuildTarget {
public:
    virtual ~TextureBuildTarget() = default;

    // `whiteTexel`, when given, was searched for beside the raster's pixels; `filled`, when given,
    // is storage of the raster's size made for it, which takes what none of its regions holds yet.
    virtual void createTextureFromRaster(const TextureKey& key, const RasterPtr& raster,
                                         std::optional<platform::FoundWhiteTexel> whiteTexel = std::nullopt,
                                         platform::TextureStorage* filled = nullptr) = 0;
    // `bytes`: a compressed-texture file.
    virtual void createTextureFromBytes(const TextureKey& key, const std::vector<unsigned char>& bytes) = 0;
    virtual void createTextureFromRasterList(const TextureKey& key, const std::vector<RasterPtr>& rasters) = 0;
    // `descriptor` is none when it failed to load. `whiteTexel`, when given, was searched for
    // beside the raster's pixels; `filled`, when given, is storage that holds the raster's pixels
    // where its regions were uploaded, for the atlas to take over.
    virtual void createTextureAtlasFromRaster(const TextureKey& id, const RasterPtr& raster,
                                              const pugi::xml_document* descriptor,
                                              std::optional<platform::FoundWhiteTexel> whiteTexel,
                                              platform::TextureStorage* filled) = 0;
    virtual void createTextureAtlasFromBytes(const TextureKey& id, const std::vector<unsigned char>& bytes,
                                             const pugi::xml_document* descriptor) = 0;
    // `bytes`: a packed skeleton file. Completes when the skeleton's atlas is built.
    virtual FuturePtr createTextureForSkeleton(const TextureKey& key, const std::vector<unsigned char>& bytes,
                                               bool autoScale = true) = 0;
};

}  // namespace pindra::internal
