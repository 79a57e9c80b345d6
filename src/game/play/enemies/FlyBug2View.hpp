#pragma once

#include "game/play/enemies/BugView.hpp"

namespace game {

// The second flying bug: in from a side at a random height, bouncing down to the hive's centre
// over 10 s. Ten taps kill it; it takes 40 honey.
class FlyBug2View : public BugView {
public:
    explicit FlyBug2View(GameView* game);

    void go() override;
};

}  // namespace game
