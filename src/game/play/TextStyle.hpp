#pragma once

#include "gaming/components/TextField.hpp"

#include <memory>
#include <string>

namespace game {

// The game's text: the bitmap font "GoodDog" in its orange-brown, shrinking to fit its box,
// centred both ways and never taking touches.
inline constexpr const char* GAME_FONT = "GoodDog";
inline constexpr std::uint32_t TEXT_COLOR = 0xCC3300;

inline std::shared_ptr<gaming::TextField> makeLabel(std::string text, double fontSize) {
    auto label = std::make_shared<gaming::TextField>(std::move(text), GAME_FONT, fontSize, TEXT_COLOR);
    label->setAutoScale(true);
    label->setTouchable(false);
    return label;
}

}  // namespace game
