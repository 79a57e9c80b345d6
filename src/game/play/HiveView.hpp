#pragma once

#include "gaming/components/Image.hpp"
#include "gaming/components/Sprite.hpp"
#include "gaming/components/TextField.hpp"

#include <memory>

namespace game {

class BlossomView;
class GameView;

// The hive and its honey, the game's one resource and its life: honey never goes below 0, and
// reaching 0 ends the game. Its x and y are its centre.
class HiveView : public gaming::Sprite {
public:
    static constexpr double START_HONEY = 10;

    explicit HiveView(GameView& game);

    double honey() const { return honey_; }
    // Clamped at 0; shown at once; at 0 the game is over.
    void setHoney(double honey);

    // Sends a bee from the pool to the blossom.
    void collectPollen(BlossomView& blossom);

    const gaming::TextField& honeyLabel() const { return *label_; }

private:
    GameView& game_;
    double honey_ = START_HONEY;
    std::shared_ptr<gaming::TextField> label_;
};

}  // namespace game
