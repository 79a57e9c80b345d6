#include "game/boot/GameSplash.hpp"

#include "game/boot/SplashArt.hpp"

#include "gaming/layouts/BasicLayoutContext.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

namespace game {

using gaming::$bottom;
using gaming::$hCenter;
using gaming::$hRatio;
using gaming::$height;
using gaming::$right;
using gaming::$vCenter;
using gaming::$width;
using gaming::$x;
using gaming::$y;
using gaming::BasicLayoutContext;

GameSplash::GameSplash() : Splash(false) {
    // The canvas covers the splash from its top, as the menu's background is cut to the stage.
    setLayoutContext(std::make_shared<BasicLayoutContext>(this, "center", "top"));
}

void GameSplash::createChildren() {
    // Layout, in design units of the 768 x 1360 canvas covering the splash:
    //   background  the whole canvas, so the meadow keeps its shape whatever the stage's
    //   title       380 wide keeping its aspect ratio, centred, 120 above the middle
    //   loading     191 x 34 (the drawing's letters are made for that box), 30 from the bottom
    //               right corner
    addElement(splashDrawing("MenuBackground"),
               {$x(0).acpx(), $y(0).acpx(), $width(768).rcpx(), $height(1360).rcpx()});
    addElement(splashDrawing("GameName"), {$hRatio(380).rcpx(), $hCenter(0), $vCenter(-120).rcpx()});
    addElement(splashDrawing("LoadingText"),
               {$width(191).rcpx(), $height(34).rcpx(), $right(30).rcpx(), $bottom(30).rcpx()});
}

}  // namespace game
