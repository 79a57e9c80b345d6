#pragma once

#include <span>

namespace game {

// The menu music ("sounds/MenuMusic.ogg"), built into the program for the systems that play it
// from memory instead of from the application files.
std::span<const unsigned char> menuMusicBytes();

}  // namespace game
