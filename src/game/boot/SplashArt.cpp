#include "game/boot/SplashArt.hpp"

#include "game/textures/ArtCatalogue.hpp"

#include "platform/core/Log.hpp"
#include "platform/vector/VectorDrawing.hpp"

#include <string>

namespace game {

std::shared_ptr<gaming::StageImage> splashDrawing(std::string_view name) {
    const ArtEntry* entry = ArtCatalogue::find(name);
    if (!entry) {
        // A drawing missing from the catalogue is a build fault; the splash shows a gap.
        platform::logError("No drawing \"" + std::string(name) + "\" in the art catalogue");
        return std::make_shared<gaming::StageImage>(platform::VectorDrawing::fromSvgText("", std::string(name)));
    }
    return std::make_shared<gaming::StageImage>(platform::VectorDrawing::load(entry->path()));
}

}  // namespace game
