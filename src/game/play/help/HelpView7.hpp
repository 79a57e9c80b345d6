#pragma once

#include "game/play/help/HelpViewBase.hpp"

namespace game {

// Help 7, once the power is first full and an enemy is on the screen: use the queen-bee power.
// The tap that dismisses it also fires the power.
class HelpView7 : public HelpViewBase {
public:
    static constexpr int NUMBER = 7;

    explicit HelpView7(GameView& game);

    // `target`: the power button.
    void show(const std::shared_ptr<gaming::Sprite>& target) override;

protected:
    void applyToTarget(platform::TouchEvent& event) override;
};

}  // namespace game
