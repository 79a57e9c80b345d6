#pragma once

#include "pindra/textures/atlases/AtlasLoader.hpp"

#include <string>
#include <vector>

namespace pindra {

// An atlas of vector drawings: one `VectorLoader` per drawing, in order, without cropping. Each
// drawing's region is named by the drawing kind's short name.
class AtlasVectorLoader : public AtlasLoader {
public:
    AtlasVectorLoader(TextureKey id, const std::vector<DrawingKindPtr>& drawings, std::string descriptorPath,
                      bool autoScale = true);
};

}  // namespace pindra
