#pragma once

#include "game/screens/ScreenView.hpp"

namespace game {

// Who made the game, the fonts and the music; back returns to the menu.
class CreditsView : public ScreenView {
public:
    CreditsView();
};

}  // namespace game
