#pragma once

#include "game/popups/DialogView.hpp"

namespace game {

// "Are you sure you want to quit?": confirm stores every model and ends the application.
class ExitPopUpView : public DialogView {
public:
    ExitPopUpView();
};

}  // namespace game
