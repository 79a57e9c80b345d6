/*
 * Carries a help overlay from its showing to its dismissal. showOnTarget pauses the game, puts the
 * panel and the hand on the game screen and listens on the target, but touches are dropped until a
 * Render phase has set drawn_. After that, a touch that begins on the target runs dismiss, which
 * records the help as learned, takes the overlay down, resumes the game and gives the touch to
 * applyToTarget. The release here leaves the pause flags as they are; it is dismiss that clears
 * them.
 */
#include "game/play/help/HelpViewBase.hpp"

#include "game/play/GameView.hpp"
#include "game/play/Pictures.hpp"
#include "game/play/TextStyle.hpp"
#include "game/play/TouchListening.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/effects/Scale.hpp"
#include "gaming/effects/Sequence.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

#include "platform/core/Runtime.hpp"
#include "platform/trace/Trace.hpp"

namespace game {

using gaming::$bottom;
using gaming::$hCenter;
using gaming::$height;
using gaming::$width;
using gaming::$x;
using gaming::$y;
using gaming::AnimationList;
using gaming::IAnimation;
using gaming::Image;
using gaming::Scale;
using gaming::Sequence;

namespace {

constexpr double HELP_FONT_SIZE = 64;
constexpr double PRESSED_SCALE = 0.9;

}  // namespace

HelpViewBase::HelpViewBase(GameView& game, int number, const std::string& text, double panelBottom)
    : game_(game), number_(number), panelBottom_(panelBottom) {
    addElement(std::make_shared<Image>(picture(GameTextures().helpBackground())));
    addHelpText(text);
    hand_ = std::make_shared<Image>(picture(GameTextures().helpHand()));
    // The hand is added over the game screen near the target, so it must not catch the touches
    // meant for what lies beneath it.
    hand_->setTouchable(false);
}

HelpViewBase::~HelpViewBase() {
    // The Render handler holds a bare pointer to this overlay, so it must be gone before the
    // overlay is.
    stopAwaitingDrawnFrame();
    if (handAnimation_) handAnimation_->dispose();
}

void HelpViewBase::show(const std::shared_ptr<Sprite>& /*target*/) {}

void HelpViewBase::release() {
    stopAwaitingDrawnFrame();
    stopListening();
    removeFromParent();
    if (handAnimation_) {
        // The member is emptied before dispose runs, so a second release, even one made from
        // within dispose, finds no animation left to stop.
        const auto animation = std::move(handAnimation_);
        handAnimation_.reset();
        animation->dispose();
    }
    hand_->removeFromParent();
}

void HelpViewBase::addHelpText(const std::string& text) {
    helpLabel_ = makeLabel(text, HELP_FONT_SIZE);
    // Inside the panel's light inner area, clear of its rim.
    addElement(helpLabel_, {$x(28).rcpx(), $y(17).rcpx(), $width(394).rcpx(), $height(80).rcpx()});
}

void HelpViewBase::pauseGame() {
    GameModel& model = game_.model();
    model.helpPause().setValue(true);
    model.pause().setValue(true);
}

void HelpViewBase::resumeGame() {
    GameModel& model = game_.model();
    model.helpPause().setValue(false);
    model.pause().setValue(false);
}

void HelpViewBase::markLearned() {
    game_.model().setHelpShowed(number_, true);
    platform::trace::emit("helpDismissed", [&](platform::TraceLine& line) { line.add("help", number_); });
}

void HelpViewBase::showPanel() {
    platform::trace::emit("helpShown", [&](platform::TraceLine& line) { line.add("help", number_); });
    // shared_from_this needs a shared_ptr that already owns the overlay, so the panel cannot be
    // shown from a constructor.
    game_.addElement(std::dynamic_pointer_cast<HelpViewBase>(shared_from_this()),
                     {$hCenter(0), $bottom(panelBottom_).rcpx()});
    awaitDrawnFrame();
}

void HelpViewBase::awaitDrawnFrame() {
    // Dropping an earlier wait first keeps at most one Render handler registered for this overlay.
    stopAwaitingDrawnFrame();
    drawn_ = false;
    // The runtime is kept so that the handler is removed from the one it was added to; a non-null
    // pointer also marks that a wait is going on.
    drawnFrameRuntime_ = &platform::Runtime::current();
    // Render handlers run in the order they were added: the display's drawing comes first.
    drawnFrameHandler_ = drawnFrameRuntime_->addPhaseHandler(platform::FramePhase::Render, [this](double) {
        stopAwaitingDrawnFrame();
        drawn_ = true;
    });
}

void HelpViewBase::stopAwaitingDrawnFrame() {
    if (!drawnFrameRuntime_) return;
    drawnFrameRuntime_->removePhaseHandler(drawnFrameHandler_);
    drawnFrameRuntime_ = nullptr;
}

void HelpViewBase::noteTouches(const platform::TouchEvent& event) {
    // Runs before the overlay's own handler, so a touch that begins in this event already counts
    // as begun since the drawing, and one that ends in it no longer does. A finger put down before
    // the drawn frame was never noted: its later moves do not add it, and erasing it at its end
    // changes nothing.
    for (const platform::Touch& touch : event.touches()) {
        if (touch.phase == platform::TouchPhase::Began) {
            touchesSinceDrawn_.insert(touch.id);
        } else if (touch.phase == platform::TouchPhase::Ended) {
            touchesSinceDrawn_.erase(touch.id);
        }
    }
}

void HelpViewBase::showHand(double x, double y) { game_.addElement(hand_, {$x(x), $y(y)}); }

void HelpViewBase::animateHand(std::shared_ptr<IAnimation> animation) {
    if (handAnimation_) handAnimation_->dispose();
    handAnimation_ = std::move(animation);
    handAnimation_->setClock(platform::Runtime::current().globalClockPtr());
    handAnimation_->play();
}

// Neither scale has a target or duration of its own: the sequence supplies the hand and
// HAND_PULSE_MS to both. The delay belongs to the second scale, so it falls between press and
// release: with 2000, one loop takes 1000 + 2000 + 1000 = 4000 ms.
std::shared_ptr<IAnimation> HelpViewBase::handPulse(double releaseDelayMs) const {
    auto press = std::make_shared<Scale>(nullptr, NONE, PRESSED_SCALE);
    auto letGo = std::make_shared<Scale>(nullptr, NONE, 1);
    letGo->setDelay(releaseDelayMs);
    auto pulse = std::make_shared<Sequence>(hand_, HAND_PULSE_MS, AnimationList{press, letGo});
    pulse->setLoop(true);
    return pulse;
}

void HelpViewBase::listen(platform::EventDispatcher& source, std::function<void(platform::TouchEvent&)> handler) {
    // The highest priority is what lets dismiss stop a touch before the target's own listeners get
    // it.
    touchListener_ = listenToTouches(
        source,
        [this, handler = std::move(handler)](platform::TouchEvent& event) {
            if (!drawn_) return;
            noteTouches(event);
            handler(event);
        },
        platform::EventDispatcher::HIGHEST_PRIORITY);
    listening_ = true;
}

void HelpViewBase::stopListening() {
    touchListener_.remove();
    listening_ = false;
}

void HelpViewBase::showOnTarget(const std::shared_ptr<Sprite>& target, double handX, double handY,
                                std::shared_ptr<IAnimation> handAnimation) {
    setTarget(target);
    pauseGame();
    showPanel();
    showHand(handX, handY);
    listen(*target, [this](platform::TouchEvent& event) {
        // The target is held weakly, so the overlay does not keep it alive; once it is gone,
        // touches dismiss nothing.
        const auto shownOn = target_.lock();
        if (shownOn && event.getTouch(shownOn.get(), platform::TouchPhase::Began)) dismiss(event);
    });
    animateHand(std::move(handAnimation));
}

void HelpViewBase::dismiss(platform::TouchEvent& event) {
    const auto keepAlive = shared_from_this();  // the screen may hold the last reference
    markLearned();
    release();
    resumeGame();
    // By now the overlay is down and the pause flags are off, so the target's rule acts on a
    // running game. The release does not clear target_, so an override can still reach the target
    // through target().
    applyToTarget(event);
    // The target's own listeners come after this one: they must not hear the touch twice.
    event.stopImmediatePropagation();
}

double HelpViewBase::rcpx(double value) const { return game_.rcpxToPixels(value); }

}  // namespace game
