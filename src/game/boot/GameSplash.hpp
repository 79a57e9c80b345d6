#pragma once

#include "gaming/components/classic/Splash.hpp"

namespace game {

// The meadow with the game's name and "Loading…", shown until the first screens can be shown.
class GameSplash : public gaming::Splash {
public:
    // Not ready to leave until the first screens can be shown.
    GameSplash();

protected:
    void createChildren() override;
};

}  // namespace game
