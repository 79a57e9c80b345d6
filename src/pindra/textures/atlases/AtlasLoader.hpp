#pragma once

#include "pindra/textures/ITextureLoader.hpp"
#include "pindra/textures/atlases/AtlasXMLLoader.hpp"

#include "platform/core/LifeToken.hpp"

#include <memory>
#include <string>
#include <vector>

namespace pindra {

class CanvasUpload;
class Completer;

// Draws its members into one shared canvas at the regions of a descriptor and builds one texture
// atlas from it. The canvas holds every region of the (scaled) descriptor; each member draws in a
// tick of the texture thread of its own. A single member draws at the canvas origin, whatever
// its region says. The load always comes to an end: without a descriptor, or when no member
// finds its region, it completes with nothing drawn. A member that fails to load leaves its
// region transparent; the atlas is still built from the descriptor. Each member's pixels go to
// the GPU as the member lands, so building the finished atlas uploads
// nothing more unless the GPU context was lost meanwhile.
class AtlasLoader : public ITextureLoader {
public:
    AtlasLoader(TextureKey id, std::vector<TextureLoaderPtr> members, std::string descriptorPath, bool autoScale = true);
    ~AtlasLoader() override;

    const TextureKey& id() const override { return id_; }
    // Canvas and position are ignored: the atlas makes its own.
    FuturePtr load(RasterPtr canvas = nullptr, std::optional<platform::Point> position = std::nullopt) override;
    void unload() override;
    FuturePtr build(internal::TextureBuildTarget& bundle) override;

    const std::vector<TextureLoaderPtr>& members() const { return members_; }
    const RasterPtr& canvas() const { return canvas_; }
    // None before the descriptor is read, after a failed read, and after `unload`.
    const pugi::xml_document* descriptor() const { return reader_ ? reader_->xml() : nullptr; }

private:
    void drawMembers(const std::shared_ptr<Completer>& done);
    void drawSingleMember(const std::shared_ptr<Completer>& done);
    void drawMembersAtTheirRegions(const std::shared_ptr<Completer>& done);

    TextureKey id_;
    std::vector<TextureLoaderPtr> members_;
    std::string descriptorPath_;
    bool autoScale_;
    std::unique_ptr<AtlasXMLLoader> reader_;
    RasterPtr canvas_;
    std::shared_ptr<CanvasUpload> upload_;
    platform::LifeToken life_;
};

}  // namespace pindra
