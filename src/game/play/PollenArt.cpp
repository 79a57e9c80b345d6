#include "game/play/PollenArt.hpp"

#include "gaming/core/GameGlobals.hpp"
#include "gaming/core/SystemManager.hpp"
#include "gaming/events/SystemEvent.hpp"

#include "platform/core/Log.hpp"
#include "platform/files/AppFiles.hpp"
#include "platform/graphics/Png.hpp"

namespace game {

namespace {

// A plain white speck, when the star cannot be read.
platform::Raster fallbackStar() {
    constexpr int SIDE = 4;
    return platform::Raster(SIDE, SIDE, 0xFFFFFFFFu);
}

platform::Raster readStar() {
    const platform::FileBytes file = platform::AppFiles::current().readBytesNow(PollenArt::STAR_FILE);
    std::string error = file.error;
    if (file.ok) {
        if (auto raster = platform::decodePng(file.bytes, &error)) return std::move(*raster);
    }
    platform::logError(std::string("Pollen: the star texture ") + PollenArt::STAR_FILE + " cannot be read: " + error);
    return fallbackStar();
}

std::string readDescription() {
    const platform::FileText file = platform::AppFiles::current().readTextNow(PollenArt::DESCRIPTION_FILE);
    if (!file.ok) {
        platform::logError(std::string("Pollen: the emitter description ") + PollenArt::DESCRIPTION_FILE +
                           " cannot be read: " + file.error);
    }
    return file.text;
}

}  // namespace

PollenArt::PollenArt()
    : description_(readDescription()),
      starPixels_(readStar()),
      star_(platform::ConcreteTexture::fromPixels(platform::pixelsOf(starPixels_))) {
    if (const auto manager = gaming::GameGlobals::systemManager()) {
        contextListener_ = manager->addEventListener(gaming::SystemEvent::CONTEXT_CREATE,
                                                     [this](platform::Event&) { star(); });
    }
}

std::shared_ptr<platform::Texture> PollenArt::star() {
    if (!star_->hasStorage()) star_->upload(platform::pixelsOf(starPixels_));
    return star_;
}

}  // namespace game
