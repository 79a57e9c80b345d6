#pragma once

#include "pindra/textures/atlases/AtlasLoader.hpp"

#include <string>

namespace pindra {

// An atlas whose picture is one image file: the image is drawn whole at the canvas origin, scaled
// by the texture scale with autoScale, beside a descriptor scaled the same way.
class AtlasBitmapLoader : public AtlasLoader {
public:
    AtlasBitmapLoader(TextureKey id, std::string bitmapPath, std::string xmlPath, bool autoScale = true);
};

}  // namespace pindra
