#pragma once

#include "game/popups/DialogView.hpp"

namespace game {

// Invites the player to rate the game: confirm opens the store page and the menu never asks
// again; cancel only closes.
class RatePopUpView : public DialogView {
public:
    RatePopUpView();
};

}  // namespace game
