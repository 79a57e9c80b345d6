/*
 * Runs a blossom's cycle: a random wait, a bloom, a tap that calls a bee, and the next wait once
 * the bee has left. The emitter's place in the game view doubles as state, since hasPollen asks
 * whether it has a parent. collecting_ covers the time from the tap to the bee's departure, while
 * the pollen still shows. The bloom delay runs on the game clock but the emitter on the global
 * one, so the emitter has to be taken off separately.
 */
#include "game/play/BlossomView.hpp"

#include "game/play/GameView.hpp"
#include "game/play/HiveView.hpp"
#include "game/play/Pictures.hpp"
#include "game/play/TouchListening.hpp"
#include "game/play/help/HelpView1.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/core/GameGlobals.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

#include "platform/core/Runtime.hpp"

namespace game {

using gaming::$height;
using gaming::$pivotX;
using gaming::$pivotY;
using gaming::$width;
using gaming::$x;
using gaming::$y;
using gaming::GameGlobals;
using gaming::Image;
using gaming::Particle;
using gaming::Quad;

BlossomView::BlossomView(GameView& game, std::shared_ptr<platform::Texture> texture) : game_(game) {
    addLayout({$width(SIZE_INCH).inch(), $height(SIZE_INCH).inch(), $pivotX(SIZE_INCH / 2).inch(),
               $pivotY(SIZE_INCH / 2).inch()});
    // An invisible square keeps the touch area at SIZE_INCH whatever the size of the picture.
    auto touchArea = std::make_shared<Quad>();
    touchArea->setAlpha(0);
    addElement(touchArea, {$width(SIZE_INCH).inch(), $height(SIZE_INCH).inch()});
    addElement(std::make_shared<Image>(std::move(texture)),
               {$x(SIZE_INCH / 2).inch(), $y(SIZE_INCH / 2).inch(), $pivotX(50).pct(), $pivotY(50).pct()});

    emitter_ = std::make_shared<Particle>(game_.pollenArt().description(), picture(GameTextures().pollenStar()));
    // The component scales sizes by DPI / design DPI; these cancel it.
    const double designPerDevice = GameGlobals::designDPI() / GameGlobals::dpi();
    // With a design DPI of 160 and a screen of 320, 6 becomes 3 here and the component doubles it
    // back to 6.
    emitter_->setStartSize(POLLEN_START_PIXELS * designPerDevice);
    emitter_->setEndSize(POLLEN_END_PIXELS * designPerDevice);

    touchListener_ = listenToTouches(*this, [this](platform::TouchEvent& event) { touchHandler(event); });
}

BlossomView::~BlossomView() {
    // The runtime may already be gone at shutdown, and then there is no clock to leave.
    if (platform::Runtime::hasCurrent()) platform::Runtime::current().globalClock().remove(emitter_.get());
}

void BlossomView::restart() {
    clear();
    scheduleBloom();
}

void BlossomView::clear() {
    game_.cancel(pendingBloom_);
    removePollen();
    releaseHelp(help_);
    collecting_ = false;
}

void BlossomView::pollenCollected() {
    collecting_ = false;
    removePollen();
    scheduleBloom();
}

void BlossomView::touchHandler(platform::TouchEvent& event) {
    if (!hasPollen() || collecting_ || game_.model().pause().value()) return;
    if (!event.getTouch(this, platform::TouchPhase::Began)) return;
    // Set before the bee is sent, so further taps call no second bee; pollenCollected or clear
    // lifts it.
    collecting_ = true;
    game_.hive().collectPollen(*this);
}

void BlossomView::scheduleBloom() {
    // A random value of 0.5 gives 2 + 5 * 0.5 = 4.5 seconds.
    const double delay = MIN_BLOOM_DELAY + BLOOM_DELAY_SPREAD * platform::Runtime::current().random();
    pendingBloom_ = game_.clock()->delayCall([this] { bloom(); }, delay);
}

void BlossomView::bloom() {
    pendingBloom_.reset();
    // The emitter joins the game view, not the blossom, so it needs the blossom's own position.
    game_.addElement(emitter_, {$x(x()), $y(y())});
    emitter_->start();
    platform::Runtime::current().globalClock().add(emitter_);
    if (!game_.model().helpShowed(HelpView1::NUMBER)) {
        releaseHelp(help_);
        help_ = std::make_shared<HelpView1>(game_);
        help_->show(std::dynamic_pointer_cast<BlossomView>(shared_from_this()));
    }
}

void BlossomView::removePollen() {
    emitter_->stop(true);
    platform::Runtime::current().globalClock().remove(emitter_.get());
    emitter_->removeFromParent();
}

}  // namespace game
