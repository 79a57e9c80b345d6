#pragma once

#include "platform/textures/Texture.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// One texture with named regions. The descriptor is XML: any root element holding `SubTexture`
// elements with `name`, `x`, `y`, `width`, `height` and optionally `frameX`, `frameY`,
// `frameWidth`, `frameHeight`, all in pixels of the texture (divided by its scale into points).
class TextureAtlas {
public:
    // Unreadable XML and bad elements are logged and skipped; the atlas keeps what it could read.
    TextureAtlas(std::shared_ptr<Texture> texture, const std::string& descriptorXml);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // The region as a sub-texture (the same object each time), or none for an unknown name.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    // Names starting with `prefix`, in alphabetical order (the frames of an animation).
    std::vector<std::string> getNames(const std::string& prefix = "") const;
    std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = "") const;
    std::size_t size() const { return regions_.size(); }

private:
    std::shared_ptr<Texture> texture_;
    std::map<std::string, std::shared_ptr<Texture>> regions_;
};

}  // namespace platform
