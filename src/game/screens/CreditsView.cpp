#include "game/screens/CreditsView.hpp"

#include "game/consts/ViewStates.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/layouts/LayoutFunctions.hpp"
#include "gaming/navigation/ViewStateEvent.hpp"

namespace game {

using gaming::$bottom;
using gaming::$hCenter;
using gaming::$height;
using gaming::$left;
using gaming::$top;
using gaming::$width;
using gaming::ViewStateEvent;

CreditsView::CreditsView() {
    const MenuTextures menu;

    // Layout, in design units unless a percentage of the screen:
    //   background   the whole screen (the texture is cut to the stage)
    //   credits      90 % wide, 54 % high, from 26 % of the height down, centred
    //   back         100 x 100, 30 from the bottom left corner
    addMenuBackground();
    addText("${credits}", 60, {$width(90).pct(), $height(54).pct(), $top(26).pct(), $hCenter(0)})
        ->setVAlign(platform::VAlign::Top);
    addButton(menu.backUpButton(), menu.backDownButton(),
              designBox(100, 100, {$left(30).rcpx(), $bottom(30).rcpx()}),
              [this] { request(ViewStateEvent::SWITCH_TO_STATE, ViewStates::MENU); });
}

}  // namespace game
