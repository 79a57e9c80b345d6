#pragma once

#include <cstdint>

namespace game::TextStyle {

// The face name the game's bitmap font declares.
inline constexpr const char* FONT = "GoodDog";
inline constexpr const char* FONT_DESCRIPTOR = "fonts/GoodDog.fnt";
// Every text of the screens, unless a screen says otherwise.
inline constexpr std::uint32_t COLOR = 0xCC3300;

}  // namespace game::TextStyle
