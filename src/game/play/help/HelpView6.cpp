#include "game/play/help/HelpView6.hpp"

#include "game/play/EnemyView.hpp"

namespace game {

HelpView6::HelpView6(GameView& game) : HelpViewBase(game, NUMBER, "${help6}", 400) {}

void HelpView6::show(const std::shared_ptr<gaming::Sprite>& target) {
    // The boss stands low in its square: the hand points at the square's middle.
    showOnTarget(target, target->x() - rcpx(HAND_OFFSET), target->y() - target->height() / 4, handPulse(HOLD_MS));
}

void HelpView6::applyToTarget(platform::TouchEvent& event) {
    if (auto boss = std::dynamic_pointer_cast<EnemyView>(target())) boss->touchHandler(event);
}

}  // namespace game
