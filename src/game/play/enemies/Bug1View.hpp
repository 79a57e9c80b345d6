#pragma once

#include "game/play/enemies/BugView.hpp"

namespace game {

// The first ground bug: fast and weak. It crawls from a lower corner to the front of the hive in
// 5 s, dies from one tap and takes 10 honey. The first time, help 2 comes up on it 2 s after it
// enters.
class Bug1View : public BugView {
public:
    static constexpr double HELP_DELAY = 2;

    explicit Bug1View(GameView* game);

    void go() override;

protected:
    // The second ground bug is built on this one, with its own numbers.
    Bug1View(GameView* game, Kind kind, double lifePerTouch);
};

}  // namespace game
