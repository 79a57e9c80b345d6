#pragma once

#include "pindra/textures/ITextureLoader.hpp"
#include "pindra/textures/helpers/FileRead.hpp"

#include <pugixml.hpp>

#include <memory>
#include <string>

namespace pindra {

// Reads an atlas descriptor and scales it to the texture scale (with autoScale). A descriptor
// that is missing, unreadable or not XML is logged ("Loading xml IO error: {0}") and the load
// completes with no descriptor.
class AtlasXMLLoader : public ITextureLoader {
public:
    AtlasXMLLoader(TextureKey id, std::string path, bool autoScale = true);

    const TextureKey& id() const override { return id_; }
    FuturePtr load(RasterPtr canvas = nullptr, std::optional<platform::Point> position = std::nullopt) override;
    void unload() override;
    // A descriptor alone builds nothing.
    FuturePtr build(internal::TextureBuildTarget& bundle) override;

    // None until read, and after a failure.
    const pugi::xml_document* xml() const { return xml_.get(); }

private:
    void arrived(const std::string& text);

    TextureKey id_;
    std::string path_;
    bool autoScale_;
    FileRead read_;
    std::unique_ptr<pugi::xml_document> xml_;
};

}  // namespace pindra
