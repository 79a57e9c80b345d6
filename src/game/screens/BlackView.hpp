#pragma once

#include "gaming/components/Sprite.hpp"

namespace game {

// The black screen between the game and what follows it.
class BlackView : public gaming::Sprite {
public:
    BlackView();
};

}  // namespace game
