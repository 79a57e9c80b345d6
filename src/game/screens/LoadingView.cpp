#include "game/screens/LoadingView.hpp"

#include "gaming/components/Quad.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

#include "platform/core/Timer.hpp"

namespace game {

using gaming::$bottom;
using gaming::$height;
using gaming::$right;
using gaming::$width;
using gaming::Quad;

LoadingView::LoadingView() : timer_(platform::Timer::create(TICK_MS, TICK_COUNT)) {
    addElement(std::make_shared<Quad>(0), {$width(100).pct(), $height(100).pct()});
    timer_->onTick = [this] { tick(); };
    onEnter([this] { entered(); });
    onLeave([this] { timer_->stop(); });
}

LoadingView::~LoadingView() { timer_->stop(); }

void LoadingView::entered() {
    if (!loadingMessage_) {
        // Layout, in design units: the black screen whole; the message 330 x 90, 30 from the right
        // and 40 from the bottom edge, left-aligned so the word stays put while the dots change.
        loadingMessage_ = addText("", FONT_SIZE, designBox(330, 90, {$right(30).rcpx(), $bottom(40).rcpx()}));
        loadingMessage_->setColor(0xFFFFFF);
        loadingMessage_->setHAlign(platform::HAlign::Left);
        loadingMessage_->setWordWrap(false);
    }
    showMessage();
    timer_->start();
}

void LoadingView::tick() {
    dots_ = dots_.size() > 2 ? "" : std::string("...").substr(0, dots_.size() + 1);
    showMessage();
}

void LoadingView::showMessage() { loadingMessage_->setText("${loading}" + dots_); }

}  // namespace game
