/*
 * Shows a panel over the paused game and lets touches through to it only after a real-time delay.
 * The first touch that then begins on the target screen marks the help learned, releases the
 * overlay and resumes play.
 */
#include "game/play/help/HelpView5.hpp"

namespace game {

HelpView5::HelpView5(GameView& game) : HelpViewBase(game, NUMBER, "${help5}", 400) {}

HelpView5::~HelpView5() {
    // The tick captures a bare this, so the timer must not run on after the overlay.
    if (timer_) timer_->stop();
}

void HelpView5::show(const std::shared_ptr<gaming::Sprite>& target) {
    setTarget(target);
    pauseGame();
    showPanel();
    // Real time, not game time: the game is paused meanwhile.
    timer_ = platform::Timer::create(LISTEN_AFTER_MS);
    timer_->onTick = [this] {
        const auto screen = this->target();
        if (screen && !isListening()) listen(*screen, [this](platform::TouchEvent& event) { onTouch(event); });
    };
    timer_->start();
}

void HelpView5::release() {
    if (timer_) timer_->stop();
    HelpViewBase::release();
}

void HelpView5::onTouch(platform::TouchEvent& event) {
    const auto screen = target();
    if (!screen || !event.getTouch(screen.get(), platform::TouchPhase::Began)) return;
    const auto keepAlive = shared_from_this();
    markLearned();
    release();
    resumeGame();
}

}  // namespace game
