/*
 * Sets up an atlas with one bitmap member under the same key, leaving loading, drawing and
 * building to AtlasLoader.
 */
#include "pindra/textures/atlases/AtlasBitmapLoader.hpp"

#include "pindra/textures/loaders/BitmapLoader.hpp"

namespace pindra {

AtlasBitmapLoader::AtlasBitmapLoader(TextureKey id, std::string bitmapPath, std::string xmlPath, bool autoScale)
    : AtlasLoader(id, {std::make_shared<BitmapLoader>(id, std::move(bitmapPath), autoScale)}, std::move(xmlPath),
                  autoScale) {}

}  // namespace pindra
