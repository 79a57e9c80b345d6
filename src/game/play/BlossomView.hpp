#pragma once

#include "gaming/components/Image.hpp"
#include "gaming/components/Particle.hpp"
#include "gaming/components/Quad.hpp"
#include "gaming/components/Sprite.hpp"

#include "platform/animation/AnimationClock.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/input/Touch.hpp"

#include <memory>

namespace game {

class GameView;
class HelpView1;

// A blossom of the meadow: it blooms with pollen 2 to 7 s after each game start and each bee's
// departure, and a tap while it shows pollen sends a bee from the hive. Its x and y are its
// centre; a square of 0.3 inch around it takes the touches.
class BlossomView : public gaming::Sprite {
public:
    static constexpr double SIZE_INCH = 0.3;
    static constexpr double MIN_BLOOM_DELAY = 2;
    static constexpr double BLOOM_DELAY_SPREAD = 5;
    // Pollen specks start and end at these sizes in screen pixels on every screen.
    static constexpr double POLLEN_START_PIXELS = 6;
    static constexpr double POLLEN_END_PIXELS = 8;

    BlossomView(GameView& game, std::shared_ptr<platform::Texture> texture);
    ~BlossomView() override;

    // A new game: no pollen, no help, the first bloom scheduled.
    void restart();
    // The game is over: no pollen, no help, no bloom to come.
    void clear();
    // The bee leaves: no pollen until the next bloom, scheduled now.
    void pollenCollected();
    // The tap rule; help 1 hands its dismissing touch to it.
    void touchHandler(platform::TouchEvent& event);

    bool hasPollen() const { return emitter_->parent() != nullptr; }
    bool collecting() const { return collecting_; }
    const gaming::Particle& emitter() const { return *emitter_; }
    const std::shared_ptr<HelpView1>& help() const { return help_; }

private:
    void scheduleBloom();
    void bloom();
    void removePollen();

    GameView& game_;
    std::shared_ptr<gaming::Particle> emitter_;
    std::shared_ptr<platform::DelayedCall> pendingBloom_;
    std::shared_ptr<HelpView1> help_;
    bool collecting_ = false;
    platform::ScopedListener touchListener_;
};

}  // namespace game
