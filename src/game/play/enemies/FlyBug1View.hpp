#pragma once

#include "game/play/enemies/BugView.hpp"

namespace game {

// The first flying bug: in from a side at a random height, homing in on the hive's centre in 5 s,
// evenly across and faster and faster down. Two taps kill it; it takes 20 honey. The first time,
// help 3 comes up on it a second after it enters.
class FlyBug1View : public BugView {
public:
    static constexpr double HELP_DELAY = 1;

    explicit FlyBug1View(GameView* game);

    void go() override;
};

}  // namespace game
