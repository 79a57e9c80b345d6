#include "game/screens/LoadingView.hpp"

#include "gaming/components/Quad.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

#include "platform/core/Timer.hpp"

namespace game {

using namespace gaming;

LoadingView::LoadingView() : timer_(platform::Timer::create(TICK_MS, TICK_COUNT)) {
    addElement(std::make_shared<Quad>(0), {$width(100).pct(), $height(100).pct()});
    timer_->onTick = [this] { tick(); };
    onEnter([this] { entered(); });
    onLeave([this] { timer_->stop(); });
}

LoadingView::~LoadingView() { timer_->stop(); }

void LoadingView::entered() {
    if (!loadingMessage_) {
        // Left-aligned, so the word stays put while the dots come and go.
        loadingMessage_ = addText("", FONT_SIZE,
                                  {$width(330).rcpx(), $height(90).rcpx(), $right(30).rcpx(), $bottom(40).rcpx()});
        loadingMessage_->setColor(0xFFFFFF);
        loadingMessage_->setHAlign(platform::HAlign::Left);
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
