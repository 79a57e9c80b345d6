/*
 * Carries a file's bytes from load to build unchanged; build creates the texture in the call
 * itself, so it returns no future to wait on.
 */
#include "pindra/textures/loaders/CompressedTextureLoader.hpp"

#include "pindra/textures/internal/TextureBuildTarget.hpp"

namespace pindra {

CompressedTextureLoader::CompressedTextureLoader(TextureKey id, std::string path)
    : id_(std::move(id)), path_(std::move(path)) {}

FuturePtr CompressedTextureLoader::load(RasterPtr, std::optional<platform::Point>) {
    return read_.bytes(path_, "Loading compressed texture IO error: {0}",
                       [this](std::vector<unsigned char>&& bytes) { data_ = std::move(bytes); });
}

void CompressedTextureLoader::unload() {
    // Stopped first, so that a read under way does not fill data_ again after it is cleared.
    read_.stop();
    data_ = {};
}

FuturePtr CompressedTextureLoader::build(internal::TextureBuildTarget& bundle) {
    bundle.createTextureFromBytes(id_, data_);
    return nullptr;
}

}  // namespace pindra
