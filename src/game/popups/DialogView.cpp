#include "game/popups/DialogView.hpp"

#include "game/textures/GameTextures.hpp"

#include "gaming/layouts/LayoutFunctions.hpp"

namespace game {

using gaming::$bottom;
using gaming::$hCenter;
using gaming::$height;
using gaming::$left;
using gaming::$right;
using gaming::$vCenter;
using gaming::$width;

// Layout, in design units:
//   dialog      width x height, centred, 60 above the middle of the screen
//   background  the whole dialog
//   confirm     100 x 100, 10 in from the bottom left corner, half below the edge
//   cancel      100 x 100, 10 in from the bottom right corner, half below the edge
DialogView::DialogView(double width, double height) {
    addLayout(designBox(width, height, {$hCenter(0), $vCenter(-60).rcpx()}));
    addPicture(CommonTextures().dialogBackground(), {$width(100).pct(), $height(100).pct()});
}

void DialogView::addConfirmButton(std::function<void()> action) {
    const CommonTextures common;
    addButton(common.confirmUpButton(), common.confirmDownButton(),
              designBox(100, 100, {$left(10).rcpx(), $bottom(-50).rcpx()}), std::move(action));
}

void DialogView::addCancelButton(std::function<void()> action) {
    const CommonTextures common;
    addButton(common.cancelUpButton(), common.cancelDownButton(),
              designBox(100, 100, {$right(10).rcpx(), $bottom(-50).rcpx()}), std::move(action));
}

}  // namespace game
