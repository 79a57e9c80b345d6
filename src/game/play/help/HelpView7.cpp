/*
 * Points the hand near the middle of the power button and, when a touch dismisses the help, passes
 * that touch to the button's own handler; a target of another type gets nothing.
 */
#include "game/play/help/HelpView7.hpp"

#include "game/play/MegaKillButton.hpp"

namespace game {

HelpView7::HelpView7(GameView& game) : HelpViewBase(game, NUMBER, "${help7}", 400) {}

void HelpView7::show(const std::shared_ptr<gaming::Sprite>& target) {
    showOnTarget(target, target->x() + target->width() / 2 - rcpx(HAND_OFFSET), target->y() + target->height() / 2,
                 handPulse());
}

void HelpView7::applyToTarget(platform::TouchEvent& event) {
    if (auto button = std::dynamic_pointer_cast<MegaKillButton>(target())) button->touchHandler(event);
}

}  // namespace game
