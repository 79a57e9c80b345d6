/*
 * Shows a fraction of life as a green fill lying over a full-width red bar. Setting the life
 * changes just the fill's width, so the lost share shows as red on the right.
 */
#include "game/play/LifeView.hpp"

#include "gaming/layouts/LayoutFunctions.hpp"

namespace game {

using gaming::$height;
using gaming::$top;
using gaming::$width;
using gaming::$x;
using gaming::Quad;

namespace {

constexpr std::uint32_t RED = 0xFF0000;
constexpr std::uint32_t GREEN = 0x00FF00;

std::shared_ptr<Quad> barQuad(std::uint32_t color) {
    auto quad = std::make_shared<Quad>(color);
    quad->setTouchable(false);
    return quad;
}

}  // namespace

LifeView::LifeView() : fill_(barQuad(GREEN)) {
    addElement(barQuad(RED), {$x(0), $top(0), $width(100).pct(), $height(100).pct()});
    addElement(fill_, {$x(0), $top(0), $height(100).pct(), $width(100 * life_).pct()});
}

void LifeView::setLife(double life) {
    life_ = life;
    // The layout takes percent: a life of 0.25 makes the fill 25 percent wide. Nothing clamps the
    // value here.
    fill_->setLayoutValue(&$width, 100 * life_);
}

}  // namespace game
