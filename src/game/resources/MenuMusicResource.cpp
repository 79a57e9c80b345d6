#include "game/resources/MenuMusicResource.hpp"

#include <cstddef>

// Written at build time from assets/sounds/MenuMusic.ogg (see MenuMusic.cmake).
extern "C" const unsigned char WAXMOOR_MENU_MUSIC[];
extern "C" const std::size_t WAXMOOR_MENU_MUSIC_SIZE;

namespace game {

std::span<const unsigned char> menuMusicBytes() { return {WAXMOOR_MENU_MUSIC, WAXMOOR_MENU_MUSIC_SIZE}; }

}  // namespace game
