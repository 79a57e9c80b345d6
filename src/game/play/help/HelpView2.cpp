/*
 * Shows the panel and a pulsing hand beside the bug.
 */
#include "game/play/help/HelpView2.hpp"

#include "game/play/EnemyView.hpp"

namespace game {

HelpView2::HelpView2(GameView& game) : HelpViewBase(game, NUMBER, "${help2}", 400) {}

void HelpView2::show(const std::shared_ptr<gaming::Sprite>& target) {
    showOnTarget(target, target->x() - rcpx(HAND_OFFSET), target->y(), handPulse());
}

void HelpView2::applyToTarget(platform::TouchEvent& event) {
    // The touch goes through the enemy's own handler, and a missing target is simply passed over.
    if (auto bug = std::dynamic_pointer_cast<EnemyView>(target())) bug->touchHandler(event);
}

}  // namespace game
