#pragma once

#include "platform/events/EventDispatcher.hpp"
#include "platform/graphics/Raster.hpp"
#include "platform/textures/Texture.hpp"

#include <memory>
#include <string>

namespace game {

// The pollen effect's emitter description and star texture, shipped under "particles/", read
// once for the blossoms of a game screen. The star's pixels are kept, so the texture is filled
// again whenever the GPU context was made anew.
class PollenArt {
public:
    static constexpr const char* DESCRIPTION_FILE = "particles/pollen.xml";
    static constexpr const char* STAR_FILE = "particles/pollen_star.png";

    PollenArt();

    // The emitter description; empty (logged) when it could not be read, which gives the
    // platform's default emitter.
    const std::string& description() const { return description_; }
    // The star, its storage made again first when it was lost.
    std::shared_ptr<platform::Texture> star();

private:
    std::string description_;
    platform::Raster starPixels_;
    std::shared_ptr<platform::ConcreteTexture> star_;
    platform::ScopedListener contextListener_;
};

}  // namespace game
