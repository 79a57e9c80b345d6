#pragma once

#include "game/play/help/HelpViewBase.hpp"

namespace game {

// Help 1, at the first bloom: tap the blossom with pollen. The tap that dismisses it also sends
// the bee.
class HelpView1 : public HelpViewBase {
public:
    static constexpr int NUMBER = 1;

    explicit HelpView1(GameView& game);

    // `target`: the blossom.
    void show(const std::shared_ptr<gaming::Sprite>& target) override;

protected:
    void applyToTarget(platform::TouchEvent& event) override;
};

}  // namespace game
