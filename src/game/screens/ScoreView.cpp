#include "game/screens/ScoreView.hpp"

#include "game/consts/ViewStates.hpp"
#include "game/model/GameModel.hpp"
#include "game/screens/AdView.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/core/GameGlobals.hpp"
#include "gaming/core/SystemManager.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"
#include "gaming/navigation/ViewStateEvent.hpp"

#include <cmath>

namespace game {

using gaming::$bottom;
using gaming::$hCenter;
using gaming::$vCenter;
using gaming::GameGlobals;

ScoreView::ScoreView() : gameModel_(GameModel::getInstance()) {
    const CommonTextures common;
    const GameTextures game;

    // Layout, in design units of the 768 x 1360 canvas fitted to the stage, from the middle:
    //   background       the whole screen
    //   cross-promotion  500 x 100, centred 40 above the bottom edge
    //   heading          500 x 500, centred 290 above the middle
    //   score plate      309.6 x 73.1, centred 130 below the middle
    //   caption          420 x 70 just above the plate; time 260 x 62 on it
    //   restart, menu    100 x 100, 280 below the middle, 80 left and right of the centre
    addMenuBackground();
    adView_ = AdView::smallSet();
    addElement(adView_, {$hCenter(0), $bottom(40).rcpx()});
    addPicture(game.endOfGame(), designBox(500, 500, {$hCenter(0), $vCenter(-290).rcpx()}));
    addPicture(common.yourScore(), designBox(309.562, 73.1313, {$hCenter(0), $vCenter(130).rcpx()}));
    addText("${your_time}", 100, designBox(420, 70, {$hCenter(0), $vCenter(55).rcpx()}))->setWordWrap(false);
    scoreLabel_ = addText(GameModel::getTimeString(0), 100, designBox(260, 62, {$hCenter(0), $vCenter(130).rcpx()}));
    scoreLabel_->setWordWrap(false);
    addButton(common.restartUpButton(), common.restartDownButton(),
              designBox(100, 100, {$hCenter(-80).rcpx(), $vCenter(280).rcpx()}),
              [this] { switchThenClose(ViewStates::GAME, ViewStates::PAUSE); });
    addButton(common.menuUpButton(), common.menuDownButton(),
              designBox(100, 100, {$hCenter(80).rcpx(), $vCenter(280).rcpx()}),
              [this] { switchThenClose(ViewStates::MENU, ViewStates::PAUSE); });
    onEnter([this] { entered(); });
}

void ScoreView::entered() {
    const double time = gameModel_->currentTime().value();
    const double best = gameModel_->bestTime().value();
    // An equal time is not a new best.
    if (std::isnan(best) || time > best) gameModel_->bestTime().setValue(time);
    scoreLabel_->setText(GameModel::getTimeString(time));
    if (const auto manager = GameGlobals::systemManager()) manager->saveModel(*gameModel_);
}


}  // namespace game
