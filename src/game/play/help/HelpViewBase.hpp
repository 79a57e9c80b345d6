#pragma once

#include "gaming/components/Image.hpp"
#include "gaming/components/Sprite.hpp"
#include "gaming/components/TextField.hpp"
#include "gaming/effects/IAnimation.hpp"

#include "platform/core/Runtime.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/input/Touch.hpp"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace game {

class GameView;

// The base of the help overlays: the panel (this sprite: the help background with one sentence in
// its inner area) placed above the bottom of the game screen, a pointing hand placed directly on
// the game screen, and the steps every overlay is made of: pausing the game for the overlay,
// listening to touches, animating the hand on the global clock, storing that the help was learned
// and resuming the game. An overlay is used once; its owner releases it when its target leaves.
class HelpViewBase : public gaming::Sprite {
public:
    // How far left of its target the hand is placed, in design units.
    static constexpr double HAND_OFFSET = 10;
    static constexpr double HAND_PULSE_MS = 1000;
    static constexpr double NONE = std::numeric_limits<double>::quiet_NaN();

    // `number`: the help's flag in the game model (1 to 7); `text`: its sentence as a locale text;
    // `panelBottom`: the panel's distance from the bottom of the screen, in design units.
    HelpViewBase(GameView& game, int number, const std::string& text, double panelBottom);
    ~HelpViewBase() override;

    // Pauses the game and shows the overlay on its target; the base does nothing.
    virtual void show(const std::shared_ptr<gaming::Sprite>& target);
    // Takes the overlay away: stops listening, removes the panel, stops the hand's animation and
    // removes the hand. Releasing again does nothing more.
    virtual void release();

    int number() const { return number_; }
    bool isShown() const { return parent() != nullptr; }
    bool isListening() const { return listening_; }
    gaming::TextField& helpLabel() { return *helpLabel_; }
    const std::shared_ptr<gaming::Image>& hand() const { return hand_; }
    std::shared_ptr<gaming::Sprite> target() const { return target_.lock(); }
    GameView& game() const { return game_; }

protected:
    // Makes the label on the panel with the text (a locale text).
    void addHelpText(const std::string& text);

    void setTarget(const std::shared_ptr<gaming::Sprite>& target) { target_ = target; }
    // The game stops for the overlay: `helpPause` first, so that closing the pause pop-up does not
    // resume it, then `pause`.
    void pauseGame();
    // `helpPause` off, then `pause` off: the game runs again.
    void resumeGame();
    // The taught action was done: the help is not shown again.
    void markLearned();

    // The panel on top of the game screen, centred, at its distance from the bottom.
    void showPanel();
    // The hand on top of the game screen at pixel coordinates of the screen.
    void showHand(double x, double y);
    // Plays the hand's animation on the global clock, so it moves while the game is paused.
    void animateHand(std::shared_ptr<gaming::IAnimation> animation);
    // The pointing pulse: the hand shrinks to 0.9 and grows back to 1, each over a second,
    // forever; `releaseDelayMs` holds it pressed that long first (press, hold, let go).
    std::shared_ptr<gaming::IAnimation> handPulse(double releaseDelayMs = NONE) const;

    // Hears the touches of `source` before its own listeners do; one source at a time. Touches
    // are heard only once the overlay has been drawn: one made before was made without seeing it,
    // though it may reach the game in the very frame the overlay comes up.
    void listen(platform::EventDispatcher& source, std::function<void(platform::TouchEvent&)> handler);
    void stopListening();
    // Whether the touch began after the overlay was drawn: a slide that started before does not
    // answer it.
    bool begunSinceDrawn(const platform::Touch& touch) const { return touchesSinceDrawn_.count(touch.id) != 0; }

    // The way of the helps that point at a target and go on its first touch: the target is
    // remembered, the game paused, the panel and the pulsing hand shown, and a touch that begins
    // on the target dismisses the help.
    void showOnTarget(const std::shared_ptr<gaming::Sprite>& target, double handX, double handY,
                      std::shared_ptr<gaming::IAnimation> handAnimation);
    // The dismissal: learned, released, resumed, and the same touch handed to the target's own
    // rule (`applyToTarget`) as the one delivery of that touch to the target.
    void dismiss(platform::TouchEvent& event);
    // What the dismissing touch does on the target; nothing in the base.
    virtual void applyToTarget(platform::TouchEvent& /*event*/) {}

    // Design units to pixels of the game screen, scaled without shift.
    double rcpx(double value) const;

private:
    // Until the end of the next drawn frame, touches go unheard.
    void awaitDrawnFrame();
    void stopAwaitingDrawnFrame();
    void noteTouches(const platform::TouchEvent& event);

    GameView& game_;
    int number_;
    double panelBottom_;
    std::shared_ptr<gaming::TextField> helpLabel_;
    std::shared_ptr<gaming::Image> hand_;
    std::shared_ptr<gaming::IAnimation> handAnimation_;
    std::weak_ptr<gaming::Sprite> target_;
    platform::ScopedListener touchListener_;
    bool listening_ = false;
    bool drawn_ = false;
    platform::Runtime* drawnFrameRuntime_ = nullptr;  // while a drawn frame is awaited
    std::uint64_t drawnFrameHandler_ = 0;
    std::set<int> touchesSinceDrawn_;  // down now, begun since the overlay was drawn
};

// Releases the overlay an owner holds, if any, and forgets it.
template <class Help>
void releaseHelp(std::shared_ptr<Help>& help) {
    if (const auto held = std::exchange(help, nullptr)) held->release();
}

}  // namespace game
