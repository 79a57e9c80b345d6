#pragma once

#include "gaming/components/Sprite.hpp"

namespace game {

// The black screen between the game and what follows it.
class BlackView : public gaming::Sprite {
public:
    BlackView();
    std::string typeName() const override { return "BlackView"; }
};

}  // namespace game
