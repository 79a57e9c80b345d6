#pragma once

#include "game/screens/ScreenView.hpp"

namespace game {

// Who made the game, the fonts and the music; back returns to the menu.
class CreditsView : public ScreenView {
public:
    CreditsView();

    const std::shared_ptr<gaming::TextField>& creditsText() const { return creditsText_; }

private:
    std::shared_ptr<gaming::TextField> creditsText_;
};

}  // namespace game
