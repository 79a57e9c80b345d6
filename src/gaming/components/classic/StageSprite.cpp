/*
 * Registers a one-time listener of highest priority that builds the children on first attachment
 * to the stage.
 */
#include "gaming/components/classic/StageSprite.hpp"

namespace gaming {

StageSprite::StageSprite()
    : firstAttach_(addOnceListener(
          platform::DisplayEvent::ADDED_TO_STAGE, [this](platform::Event&) { createChildren(); },
          platform::EventDispatcher::HIGHEST_PRIORITY)) {}

}  // namespace gaming
