#pragma once

#include "game/screens/ScreenView.hpp"
#include "game/textures/GameTextureBundle.hpp"

#include <memory>

namespace game {

// The pictures of the game screen: a blank (logged) stands in for one its atlas could not provide,
// so a broken asset file leaves a gap instead of stopping the game.
inline GameTextureBundle::Region picture(GameTextureBundle::Region texture) {
    return ScreenView::orBlank(std::move(texture));
}

// Animation frames, each as `picture` gives it; a missing animation shows one blank frame.
inline GameTextureBundle::TextureList frames(GameTextureBundle::TextureList list) {
    if (list.empty()) list.emplace_back();
    for (auto& frame : list) frame = picture(std::move(frame));
    return list;
}

}  // namespace game
