#pragma once

#include "pindra/textures/atlases/AtlasLoader.hpp"
#include "pindra/textures/loaders/CompressedTextureLoader.hpp"

#include <memory>
#include <string>

namespace pindra {

// An atlas whose picture is a compressed-texture file, uploaded at its stored size beside the
// unscaled descriptor; the canvas the atlas load makes plays no part.
class AtlasCompressedLoader : public AtlasLoader {
public:
    AtlasCompressedLoader(TextureKey id, std::string path, std::string xmlPath);

    FuturePtr build(internal::TextureBuildTarget& bundle) override;

private:
    AtlasCompressedLoader(TextureKey id, std::shared_ptr<CompressedTextureLoader> picture, std::string xmlPath);

    std::shared_ptr<CompressedTextureLoader> picture_;
};

}  // namespace pindra
