#pragma once

#include "game/play/help/HelpViewBase.hpp"

namespace game {

// Help 2, on the first ground bug two seconds after it enters: tap on bugs. The tap that
// dismisses it also hits the bug.
class HelpView2 : public HelpViewBase {
public:
    static constexpr int NUMBER = 2;

    explicit HelpView2(GameView& game);

    // `target`: the bug.
    void show(const std::shared_ptr<gaming::Sprite>& target) override;

protected:
    void applyToTarget(platform::TouchEvent& event) override;
};

}  // namespace game
