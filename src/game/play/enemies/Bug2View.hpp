#pragma once

#include "game/play/enemies/Bug1View.hpp"

namespace game {

// The second ground bug: the first one made slow, tough and greedy. It takes 15 s to reach the
// hive, five taps to kill and 50 honey.
class Bug2View : public Bug1View {
public:
    explicit Bug2View(GameView* game);
};

}  // namespace game
