#pragma once

#include "game/play/enemies/Spider1View.hpp"

namespace game {

// The second spider: the first one made fast and greedy. It drops to the hive in 2 s and takes
// 120 honey.
class Spider2View : public Spider1View {
public:
    explicit Spider2View(GameView* game);
};

}  // namespace game
