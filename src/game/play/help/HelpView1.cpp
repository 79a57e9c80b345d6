/*
 * Shows the panel and a pulsing hand beside the blossom.
 */
#include "game/play/help/HelpView1.hpp"

#include "game/play/BlossomView.hpp"

namespace game {

HelpView1::HelpView1(GameView& game) : HelpViewBase(game, NUMBER, "${help1}", 400) {}

void HelpView1::show(const std::shared_ptr<gaming::Sprite>& target) {
    showOnTarget(target, target->x() - rcpx(HAND_OFFSET), target->y(), handPulse());
}

void HelpView1::applyToTarget(platform::TouchEvent& event) {
    // The touch goes through the blossom's own handler; a target of another type, or none, gets
    // nothing.
    if (auto blossom = std::dynamic_pointer_cast<BlossomView>(target())) blossom->touchHandler(event);
}

}  // namespace game
