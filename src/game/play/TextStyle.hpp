#pragma once

#include "game/consts/TextStyle.hpp"

#include "gaming/components/TextField.hpp"
#include "gaming/core/GameGlobals.hpp"

#include <algorithm>
#include <memory>
#include <string>

namespace game {

// A text of the game screen in the game's font and colour, at most `fontSize` design units high
// and shrunk until it fits its box, centred both ways, never taking touches. The design units are
// those of the screen's canvas, scaled to cover the stage.
inline std::shared_ptr<gaming::TextField> makeLabel(std::string text, double fontSize) {
    const auto stage = gaming::GameGlobals::stageSize();
    const auto design = gaming::GameGlobals::designSize();
    const double scale = stage ? std::max(stage->x / design.x, stage->y / design.y) : 1;
    auto label = std::make_shared<gaming::TextField>(std::move(text), TextStyle::FONT, fontSize * scale,
                                                     TextStyle::COLOR);
    label->setAutoScale(true);
    label->setTouchable(false);
    return label;
}

}  // namespace game
