#include "game/play/help/HelpView3.hpp"

#include "game/play/EnemyView.hpp"

namespace game {

HelpView3::HelpView3(GameView& game) : HelpViewBase(game, NUMBER, "${help3}", 600) {}

void HelpView3::show(const std::shared_ptr<gaming::Sprite>& target) {
    setTarget(target);
    pauseGame();
    showPanel();
    showHand(target->x() - rcpx(HAND_OFFSET), target->y());
    listen(*target, [this](platform::TouchEvent& event) { onTouch(event); });
    animateHand(handPulse());
}

void HelpView3::release() {
    taps_ = 0;
    HelpViewBase::release();
}

void HelpView3::onTouch(platform::TouchEvent& event) {
    const auto bug = std::dynamic_pointer_cast<EnemyView>(target());
    if (!bug) return;
    const auto taps = event.getTouches(bug.get(), platform::TouchPhase::Began);
    if (taps.empty()) return;
    const auto keepAlive = shared_from_this();  // the screen may hold the last reference
    for (std::size_t n = 0; n < taps.size() && isListening(); ++n) {
        if (++taps_ == TAPS) {
            markLearned();
            release();
            resumeGame();
        }
        // Straight to the bug: its own rule ignores taps while the game is stopped.
        bug->hit();
    }
    // Its own rule must not hear these taps a second time.
    event.stopImmediatePropagation();
}

}  // namespace game
