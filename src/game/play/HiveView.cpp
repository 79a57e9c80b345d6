/*
 * Draws the hive with its honey count and turns an empty hive into the end of the game. A change
 * of honey goes through setHoney, which clamps, traces and relabels before it checks for the end.
 * Collecting pollen is handed on to a bee from the game's factory.
 */
#include "game/play/HiveView.hpp"

#include "game/play/BeeView.hpp"
#include "game/play/GameView.hpp"
#include "game/play/Pictures.hpp"
#include "game/play/TextStyle.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/layouts/LayoutFunctions.hpp"

#include "platform/trace/Trace.hpp"

#include <algorithm>
#include <cstdio>

namespace game {

using gaming::$height;
using gaming::$pivotX;
using gaming::$pivotY;
using gaming::$width;
using gaming::$x;
using gaming::$y;
using gaming::Image;

namespace {

// The shortest decimal text of a number: "10", "12.5".
std::string shortestText(double value) {
    char text[32];
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as "0.3", and 10.0
    // as "10".
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

}  // namespace

HiveView::HiveView(GameView& game) : game_(game), label_(makeLabel(shortestText(START_HONEY), 100)) {
    auto hive = std::make_shared<Image>(picture(GameTextures().hive()));
    hive->setTouchable(false);
    addElement(hive);
    // On the plate across the lower part of the hive.
    addElement(label_, {$x(18).rcpx(), $y(112).rcpx(), $width(124).rcpx(), $height(40).rcpx()});
    addLayout({$pivotX(50).pct(), $pivotY(50).pct()});
}

void HiveView::setHoney(double honey) {
    const double before = honey_;
    honey_ = std::max(0.0, honey);
    platform::trace::emit("honeyChanged", [&](platform::TraceLine& line) {
        // Measured after clamping, so taking 5 from 3 honey is traced as -3.
        line.add("honey", honey_).add("change", honey_ - before);
    });
    label_->setText(shortestText(honey_));
    // Comes last, so the trace and the label already show 0 when the game ends.
    if (honey_ <= 0) game_.gameOver();
}

void HiveView::collectPollen(BlossomView& blossom) { game_.factory().getBee()->collectPollen(blossom); }

}  // namespace game
