#include "game/popups/ExitPopUpView.hpp"

#include "game/consts/ViewStates.hpp"

#include "gaming/core/GameGlobals.hpp"
#include "gaming/core/SystemManager.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"
#include "gaming/navigation/ViewStateEvent.hpp"

namespace game {

using gaming::$hCenter;
using gaming::$vCenter;
using gaming::GameGlobals;
using gaming::ViewStateEvent;

// Layout, in design units: a 460 x 280 dialog; the question 400 x 160, centred 20 above the
// dialog's middle; confirm and cancel on its bottom corners.
ExitPopUpView::ExitPopUpView() : DialogView(460, 280) {
    addText("${exit}", 64, designBox(400, 160, {$hCenter(0), $vCenter(-20).rcpx()}));
    addConfirmButton([this] {
        request(ViewStateEvent::CLOSE_POPUP, ViewStates::EXIT);
        if (const auto manager = GameGlobals::systemManager()) manager->exit();
    });
    addCancelButton([this] { request(ViewStateEvent::CLOSE_POPUP, ViewStates::EXIT); });
}

}  // namespace game
