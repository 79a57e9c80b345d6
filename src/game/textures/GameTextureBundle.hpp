#pragma once

#include "game/textures/ArtCatalogue.hpp"

#include "pindra/textures/DrawingKind.hpp"
#include "pindra/textures/TextureBundle.hpp"

#include "platform/textures/Texture.hpp"

#include <memory>
#include <string>
#include <vector>

namespace game {

// One of the game's texture bundles: the atlas of its catalogue members and, for two of them, a
// full-screen background cropped to the stage's aspect ratio.
class GameTextureBundle : public pindra::TextureBundle {
public:
    using Region = std::shared_ptr<platform::Texture>;
    using TextureList = std::vector<Region>;

    // The drawing kind of a catalogue entry, the same object on every call.
    static pindra::DrawingKindPtr drawingKind(const ArtEntry& entry);

    ArtBundle bundle() const { return bundle_; }
    // The region of the bundle's atlas, or none (not loaded, or no such region).
    Region region(const std::string& name) const;

protected:
    // `backgroundVAlign`: how the single texture, if the bundle has one, is cropped to the stage.
    explicit GameTextureBundle(ArtBundle bundle, std::string backgroundVAlign = "")
        : bundle_(bundle), backgroundVAlign_(std::move(backgroundVAlign)) {}

    // The atlas first, its members in catalogue order, then the single texture.
    void regTextures() const override;
    std::shared_ptr<platform::ConcreteTexture> singleTexture() const;
    // The regions of one of the catalogue's animations.
    TextureList textureList(std::string_view accessor) const;

private:
    ArtBundle bundle_;
    std::string backgroundVAlign_;
};

}  // namespace game
