#pragma once

#include "gaming/components/Sprite.hpp"

namespace game {

// The game screen: the meadow, the hive, the blossoms and their bees, the enemies and the
// counters of one game.
class GameView : public gaming::Sprite {
public:
    GameView();
};

}  // namespace game
