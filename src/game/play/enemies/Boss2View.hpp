#pragma once

#include "game/play/enemies/Boss1View.hpp"

namespace game {

// The second boss: the first one on the wing. It flies in from a side and zigzags across the
// field, turning about at each end, while it drops with a swing to the hive's centre over 30 s.
// It has no help.
class Boss2View : public Boss1View {
public:
    // The time the picture takes to turn about.
    static constexpr double TURN_MS = 200;

    explicit Boss2View(GameView* game);

    void go() override;
};

}  // namespace game
