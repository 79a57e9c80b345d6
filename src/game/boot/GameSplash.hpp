#pragma once

#include "gaming/components/classic/Splash.hpp"

namespace game {

// The meadow with the game's name and "Loading…", shown until the first screens can be shown.
class GameSplash : public gaming::Splash {
public:
    GameSplash() : Splash(false) {}
    std::string typeName() const override { return "GameSplash"; }

protected:
    void createChildren() override;
};

}  // namespace game
