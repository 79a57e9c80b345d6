/*
 * Keeps the packed bytes between load and build. Unlike a loader that returns null from build, it
 * passes on the bundle's own future, so callers must wait for it.
 */
#include "pindra/textures/loaders/SkeletonLoader.hpp"

#include "pindra/textures/internal/TextureBuildTarget.hpp"

namespace pindra {

SkeletonLoader::SkeletonLoader(TextureKey id, std::string path, bool autoScale)
    : id_(std::move(id)), path_(std::move(path)), autoScale_(autoScale) {}

FuturePtr SkeletonLoader::load(RasterPtr, std::optional<platform::Point>) {
    return read_.bytes(path_, "Loading skeleton texture IO error: {0}",
                       [this](std::vector<unsigned char>&& bytes) { data_ = std::move(bytes); });
}

void SkeletonLoader::unload() {
    // Stopped before clearing, so that a read under way does not put the bytes back.
    read_.stop();
    data_ = {};
}

FuturePtr SkeletonLoader::build(internal::TextureBuildTarget& bundle) {
    return bundle.createTextureForSkeleton(id_, data_, autoScale_);
}

}  // namespace pindra
