#pragma once

#include "game/play/ICharacter.hpp"
#include "game/sounds/GameSoundBundle.hpp"

#include "gaming/components/FrameAnimation.hpp"
#include "gaming/effects/Move.hpp"

#include "platform/animation/AnimationClock.hpp"

#include <memory>

namespace game {

class BlossomView;
class GameView;

// A bee on its trip: out from the hive to a blossom at one inch per second, three seconds there,
// home again with 10 honey. Its picture never animates and takes no touches.
class BeeView : public gaming::FrameAnimation, public ICharacter {
public:
    static constexpr double STAY_SECONDS = 3;
    static constexpr double HONEY_PER_TRIP = 10;

    explicit BeeView(GameView* game);

    // Starts a trip to the blossom.
    void collectPollen(BlossomView& blossom);
    // Cancels the trip and goes back to the pool.
    void release() override;
    void pauseSound() override;
    void resumeSound() override;

    // Whether its buzz should be heard: while flying.
    bool soundPlaying() const { return soundPlaying_; }
    const std::shared_ptr<gaming::Move>& walk() const { return walk_; }

private:
    void flyTo(double x, double y, void (BeeView::*arrival)());
    void stay();
    void goHome();
    void deliver();
    void stopWalk();
    // Turns the picture, which points up, towards the target.
    void headTowards(double x, double y);
    void stopBuzz();

    GameView* game_;
    GameSoundBundle sounds_;
    BlossomView* blossom_ = nullptr;
    std::shared_ptr<gaming::Move> walk_;
    std::shared_ptr<platform::DelayedCall> pending_;
    bool soundPlaying_ = false;
};

}  // namespace game
