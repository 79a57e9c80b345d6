/*
 * Builds an atlas from a compressed picture's bytes, while the base class loads picture and
 * descriptor.
 */
#include "pindra/textures/atlases/AtlasCompressedLoader.hpp"

#include "pindra/textures/internal/TextureBuildTarget.hpp"

namespace pindra {

AtlasCompressedLoader::AtlasCompressedLoader(TextureKey id, std::string path, std::string xmlPath)
    : AtlasCompressedLoader(id, std::make_shared<CompressedTextureLoader>(id, std::move(path)), std::move(xmlPath)) {}

// The picture is shared: the base loads and unloads it as a member, and picture_ gives build its
// bytes. Bases are initialised first, so the copy precedes the move.
AtlasCompressedLoader::AtlasCompressedLoader(TextureKey id, std::shared_ptr<CompressedTextureLoader> picture,
                                             std::string xmlPath)
    : AtlasLoader(std::move(id), {picture}, std::move(xmlPath), false), picture_(std::move(picture)) {}

FuturePtr AtlasCompressedLoader::build(internal::TextureBuildTarget& bundle) {
    bundle.createTextureAtlasFromBytes(id(), picture_->data(), descriptor());
    return nullptr;
}

}  // namespace pindra
