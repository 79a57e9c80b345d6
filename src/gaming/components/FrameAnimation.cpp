/*
 * Builds the clip from its textures, then sets its actual size to the measured bounds times the
 * content scale factor.
 */
#include "gaming/components/FrameAnimation.hpp"

#include "gaming/core/GameGlobals.hpp"

namespace gaming {

FrameAnimation::FrameAnimation(std::vector<std::shared_ptr<platform::Texture>> textures, double fps)
    : DisplayElement(std::move(textures), fps) {
    const double scale = GameGlobals::contentScaleFactor();
    const platform::Rectangle natural = getBounds(this);
    setActualSize(natural.width * scale, natural.height * scale);
}

}  // namespace gaming
