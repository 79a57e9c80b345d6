#pragma once

#include "game/screens/ScreenView.hpp"

#include <functional>

namespace game {

// A pop-up dialog of a fixed size in design units, centred a little above the middle of the
// screen, on the dialog background.
class DialogView : public ScreenView {
protected:
    DialogView(double width, double height);

    // Confirm and cancel sit on the bottom corners, reaching over the dialog's edge.
    void addConfirmButton(std::function<void()> action);
    void addCancelButton(std::function<void()> action);
};

}  // namespace game
