#include "game/popups/MissionCompletedPopUpView.hpp"

#include "game/play/GameView.hpp"
#include "game/play/Pictures.hpp"
#include "game/play/TextStyle.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/components/Image.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

#include "platform/core/Timer.hpp"

#include <algorithm>

namespace game {

using gaming::$height;
using gaming::$width;
using gaming::$x;
using gaming::$y;
using gaming::Image;

namespace {

// The banner's picture, in design units.
constexpr double BANNER_WIDTH = 450;
constexpr double BANNER_HEIGHT = 120;
// The top row, in design units: the time and wave panel ends at 258 from the left edge, the pause
// button begins 115 from the right edge; the banner keeps 10 clear of each.
constexpr double ROW_LEFT = 268;
constexpr double ROW_RIGHT = 125;
constexpr double ROW_TOP = 15;

}  // namespace

MissionCompletedPopUpView::MissionCompletedPopUpView(GameView& game, const std::shared_ptr<MissionBase>& mission)
    : game_(game), missionCompletedLabel_(makeLabel(mission->completeText(), 64)) {
    setTouchable(false);
    auto background = std::make_shared<Image>(picture(GameTextures().helpBackground()));
    addElement(background, {$width(100).pct(), $height(100).pct()});
    // The light inner area of the picture, clear of its rim.
    addElement(missionCompletedLabel_, {$x(6).pct(), $y(13).pct(), $width(88).pct(), $height(70).pct()});
}

void MissionCompletedPopUpView::show() {
    const double room = game_.width() - game_.rcpxToPixels(ROW_LEFT + ROW_RIGHT);
    const double width = std::min(game_.rcpxToPixels(BANNER_WIDTH), room);
    game_.addElement(std::dynamic_pointer_cast<MissionCompletedPopUpView>(shared_from_this()),
                     {$x(ROW_LEFT).rcpx(), $y(ROW_TOP).rcpx(), $width(width),
                      $height(width * BANNER_HEIGHT / BANNER_WIDTH)});
    platform::setTimeout(SHOW_MS, [banner = shared_from_this()] {
        std::dynamic_pointer_cast<MissionCompletedPopUpView>(banner)->release();
    });
}

void MissionCompletedPopUpView::release() { removeFromParent(); }

}  // namespace game
