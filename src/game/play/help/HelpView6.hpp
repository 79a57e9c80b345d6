#pragma once

#include "game/play/help/HelpViewBase.hpp"

namespace game {

// Help 6, on the first boss four seconds after it enters: hold a finger on the boss. The touch
// that dismisses it also starts the hold.
class HelpView6 : public HelpViewBase {
public:
    static constexpr int NUMBER = 6;
    // The hand stays pressed this long before it lets go.
    static constexpr double HOLD_MS = 2000;

    explicit HelpView6(GameView& game);

    // `target`: the boss.
    void show(const std::shared_ptr<gaming::Sprite>& target) override;

protected:
    void applyToTarget(platform::TouchEvent& event) override;
};

}  // namespace game
