#pragma once

#include "gaming/effects/IAnimation.hpp"

#include "platform/core/Runtime.hpp"

#include <memory>

namespace game {

// Stops an effect now and disposes of it on the next frame. An effect's completion is still
// running when its callback returns, so the owner must not let go of it from inside that
// callback (an arrival releasing the enemy that walked, a death releasing the enemy that died).
// Disposing drops the effect's target, which breaks the owner's cycle with its own effect.
inline void retire(std::shared_ptr<gaming::IAnimation> effect) {
    if (!effect) return;
    effect->stop();
    platform::Runtime::current().callNextFrame([effect = std::move(effect)] { effect->dispose(); });
}

}  // namespace game
