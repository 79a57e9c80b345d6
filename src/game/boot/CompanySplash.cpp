#include "game/boot/CompanySplash.hpp"

#include "game/boot/SplashArt.hpp"

#include "gaming/layouts/LayoutFunctions.hpp"

namespace game {

using gaming::$hCenter;
using gaming::$hRatio;
using gaming::$vCenter;

void CompanySplash::createChildren() {
    // The logo, centred, half the splash wide, keeping its aspect ratio.
    addElement(splashDrawing("CompanyLogo"), {$hRatio(50).pct(), $hCenter(0), $vCenter(0)});
}

}  // namespace game
