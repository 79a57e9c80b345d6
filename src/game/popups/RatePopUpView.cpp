#include "game/popups/RatePopUpView.hpp"

#include "game/consts/ViewStates.hpp"
#include "game/model/GameModel.hpp"
#include "game/screens/GameURLs.hpp"

#include "gaming/layouts/LayoutFunctions.hpp"
#include "gaming/navigation/ViewStateEvent.hpp"

namespace game {

using gaming::$hCenter;
using gaming::$top;
using gaming::ViewStateEvent;

// Layout, in design units: a 460 x 280 dialog; the invitation 410 x 200, 20 below its top edge,
// above the confirm and cancel buttons on its bottom corners.
RatePopUpView::RatePopUpView() : DialogView(460, 280) {
    addConfirmButton([this] {
        GameModel::getInstance()->setUserRatedApplication(true);
        GameURLs::open(GameURLs::MORE_URL);
        request(ViewStateEvent::CLOSE_POPUP, ViewStates::RATE);
    });
    addCancelButton([this] { request(ViewStateEvent::CLOSE_POPUP, ViewStates::RATE); });
    addText("${rate}", 68, designBox(410, 200, {$hCenter(0), $top(20).rcpx()}));
}

}  // namespace game
