/*
 * Turns catalogue rows into drawing kinds, registers them as one bundle's vector atlas and
 * background, and fetches the textures again later. Registration and lookup meet through the atlas
 * id and the shared drawing kinds, so both must take them from the same catalogue calls. Lookups
 * pass a missing atlas on as null.
 */
#include "game/textures/GameTextureBundle.hpp"

#include "platform/core/Log.hpp"
#include "platform/textures/TextureAtlas.hpp"

#include <algorithm>
#include <map>

namespace game {

namespace {

constexpr const char* BACKGROUND_HALIGN = "center";

std::string qualifiedNameOf(const ArtEntry& entry) {
    std::string name = "game::";
    if (!entry.group.empty()) name.append(entry.group).append("::");
    return name.append(entry.name);
}

}  // namespace

// Built on first request and then cached by name, not by row address. The map's keys are views, so
// an entry's name must outlive the map, as the catalogue's literals do.
pindra::DrawingKindPtr GameTextureBundle::drawingKind(const ArtEntry& entry) {
    static std::map<std::string_view, pindra::DrawingKindPtr> kinds;
    auto& kind = kinds[entry.name];
    if (!kind) kind = std::make_shared<pindra::DrawingKind>(qualifiedNameOf(entry), entry.width, entry.height, entry.path());
    return kind;
}

void GameTextureBundle::regTextures() const {
    std::vector<pindra::DrawingKindPtr> members;
    for (const ArtEntry* entry : ArtCatalogue::atlasMembers(bundle_)) members.push_back(drawingKind(*entry));
    regVectorTextureAtlas(std::string(ArtCatalogue::atlasId(bundle_)), members, ArtCatalogue::descriptorPath(bundle_),
                          true);
    if (const ArtEntry* background = ArtCatalogue::singleTexture(bundle_)) {
        regVectorTexture(drawingKind(*background), true, true, backgroundVAlign_, BACKGROUND_HALIGN);
    }
}

GameTextureBundle::Region GameTextureBundle::region(const std::string& name) const {
    const auto atlas = getTextureAtlas(std::string(ArtCatalogue::atlasId(bundle_)));
    return atlas ? atlas->getTexture(name) : nullptr;
}

std::shared_ptr<platform::ConcreteTexture> GameTextureBundle::singleTexture() const {
    const ArtEntry* background = ArtCatalogue::singleTexture(bundle_);
    return background ? getTexture(drawingKind(*background)) : nullptr;
}

// An unknown accessor gives an empty list, while a missing region leaves a null entry, so the
// length is kept: caterpillar has eight entries even with no atlas.
GameTextureBundle::TextureList GameTextureBundle::textureList(std::string_view accessor) const {
    const auto animations = ArtCatalogue::animations();
    const auto animation = std::find_if(animations.begin(), animations.end(),
                                        [&](const ArtAnimation& a) { return a.accessor == accessor; });
    TextureList frames;
    if (animation == animations.end()) return frames;
    for (std::string_view frame : animation->frames) frames.push_back(region(std::string(frame)));
    return frames;
}

}  // namespace game
