#include "game/popups/PausePopUpView.hpp"

#include "game/consts/ViewStates.hpp"
#include "game/model/GameModel.hpp"
#include "game/screens/AdView.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/components/Quad.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"
#include "gaming/navigation/ViewStateEvent.hpp"

namespace game {

using gaming::$hCenter;
using gaming::$height;
using gaming::$vCenter;
using gaming::$width;
using gaming::Quad;
using gaming::ViewStateEvent;

PausePopUpView::PausePopUpView() {
    const CommonTextures common;
    const GameTextures game;

    // Layout, in design units of the 768 x 1360 canvas fitted to the stage, from the middle:
    //   dimming          the whole screen, black at 0.7
    //   cross-promotion  500 x 380, centred 220 above the middle
    //   continue, menu   100 x 100, 60 below the middle, 150 left and right of the centre
    //   restart          100 x 100, in the centre, 20 higher than the other two
    auto dimming = std::make_shared<Quad>(0);
    dimming->setAlpha(DIMMING_ALPHA);
    addElement(dimming, {$width(100).pct(), $height(100).pct()});
    adView_ = AdView::largeSet();
    addElement(adView_, {$hCenter(0), $vCenter(-220).rcpx()});
    continueButton_ = addButton(game.continueUpButton(), game.continueDownButton(),
                                designBox(100, 100, {$hCenter(-150).rcpx(), $vCenter(60).rcpx()}),
                                [this] { request(ViewStateEvent::CLOSE_POPUP, ViewStates::PAUSE); });
    addButton(common.restartUpButton(), common.restartDownButton(),
              designBox(100, 100, {$hCenter(0), $vCenter(40).rcpx()}),
              [this] { switchThenClose(ViewStates::GAME, ViewStates::PAUSE); });
    addButton(common.menuUpButton(), common.menuDownButton(),
              designBox(100, 100, {$hCenter(150).rcpx(), $vCenter(60).rcpx()}),
              [this] { switchThenClose(ViewStates::MENU, ViewStates::PAUSE); });

    onEnter([this] {
        takeContinuePictures();
        GameModel::getInstance()->pause().setValue(true);
    });
    onLeave([] {
        const auto model = GameModel::getInstance();
        if (!model->helpPause().value()) model->pause().setValue(false);
    });
}

void PausePopUpView::takeContinuePictures() {
    const GameTextures game;
    if (auto up = game.continueUpButton()) continueButton_->setUpState(std::move(up));
    if (auto down = game.continueDownButton()) continueButton_->setDownState(std::move(down));
}

}  // namespace game
