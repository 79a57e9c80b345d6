#include "game/screens/MissionsView.hpp"

#include "game/consts/ViewStates.hpp"
#include "game/model/GameModel.hpp"
#include "game/screens/FittedLayoutContext.hpp"
#include "game/screens/MissionItemRenderer.hpp"
#include "game/screens/MissionsTemplate.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/core/ClassFactory.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"
#include "gaming/navigation/ViewStateEvent.hpp"

#include <string>

namespace game {

namespace Direction = gaming::Direction;
using gaming::$bottom;
using gaming::$hCenter;
using gaming::$height;
using gaming::$left;
using gaming::$top;
using gaming::$width;
using gaming::BindableArray;
using gaming::ClassFactory;
using gaming::DataRenderer;
using gaming::NavigationMap;
using gaming::ViewStateEvent;

MissionsView::MissionsView() : gameModel_(GameModel::getInstance()) {
    const MenuTextures menu;

    // Layout, in design units of the 768 x 1360 canvas fitted to the stage:
    //   background  the whole screen
    //   heading     640 x 90, centred, 40 from the top
    //   list        640 wide, centred, from 150 below the top to 160 above the bottom
    //   back        100 x 100, 30 from the bottom left corner
    addMenuBackground();
    missionsTxt_ = addText("", 80, designBox(640, 90, {$hCenter(0), $top(40).rcpx()}));
    missionsTxt_->setWordWrap(false);
    buildList();
    addButton(menu.backUpButton(), menu.backDownButton(), designBox(100, 100, {$left(30).rcpx(), $bottom(30).rcpx()}),
              [this] { request(ViewStateEvent::SWITCH_TO_STATE, ViewStates::MENU); });
    refreshHeading();
    onEnter([this] {
        map_->moveToScreen(1);
        refreshHeading();
    });
}

void MissionsView::buildList() {
    map_ = std::make_shared<NavigationMap>(Direction::VERTICAL);
    // The rows are measured on the same fitted canvas as the screen, scrolled by the list.
    map_->setLayoutContext(std::make_shared<FittedLayoutContext>(map_->layoutContext()));
    map_->setClipContent(true);
    // One screen of the list is one row.
    map_->setScreenHeight(layoutContext()->getValueHeight(*$height(MissionsTemplate::ROW_HEIGHT).rcpx()));
    map_->duration = SCROLL_DURATION;
    map_->sensitivity = SCROLL_SENSITIVITY;
    auto& missions = gameModel_->gameMissions().allMissions();
    map_->setNumScreens(static_cast<unsigned>(missions.length()));
    map_->showScreen(1);
    addElement(map_, {$width(640).rcpx(), $hCenter(0), $top(150).rcpx(), $bottom(160).rcpx()});

    dataRenderer_ = std::make_unique<DataRenderer>(std::make_shared<MissionsTemplate>(map_));
    dataRenderer_->setItemRenderer(std::make_shared<const ClassFactory<MissionItemRenderer>>());
    // The list belongs to the model, which outlives the screen.
    dataRenderer_->setDataProvider(std::shared_ptr<BindableArray>(gameModel_, &missions));
}

void MissionsView::refreshHeading() {
    auto& missions = gameModel_->gameMissions();
    missionsTxt_->setText("${missions_text} (" + std::to_string(missions.completedMissionsCount()) + " / " +
                          std::to_string(missions.allMissions().length()) + ")");
}

}  // namespace game
