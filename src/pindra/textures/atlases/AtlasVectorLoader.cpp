/*
 * Wraps vector drawings in loaders and hands them to the base class as the members of an atlas.
 */
#include "pindra/textures/atlases/AtlasVectorLoader.hpp"

#include "pindra/textures/loaders/VectorLoader.hpp"

namespace pindra {

namespace {
// Null drawings are skipped, so the members can be fewer than the drawings and their indexes may
// differ.
std::vector<TextureLoaderPtr> vectorMembers(const std::vector<DrawingKindPtr>& drawings, bool autoScale) {
    std::vector<TextureLoaderPtr> members;
    for (const DrawingKindPtr& drawing : drawings)
        if (drawing) members.push_back(std::make_shared<VectorLoader>(drawing, autoScale));
    return members;
}
}  // namespace

AtlasVectorLoader::AtlasVectorLoader(TextureKey id, const std::vector<DrawingKindPtr>& drawings,
                                     std::string descriptorPath, bool autoScale)
    : AtlasLoader(std::move(id), vectorMembers(drawings, autoScale), std::move(descriptorPath), autoScale) {}

}  // namespace pindra
