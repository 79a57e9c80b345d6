#pragma once

#include "game/play/enemies/EnemyKindView.hpp"

#include "gaming/components/Quad.hpp"

#include "platform/animation/Animatable.hpp"
#include "platform/input/Touch.hpp"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

namespace game {

// The first boss: it crawls along the ground to the front of the hive over 50 s and takes 300
// honey. Taps do not hurt it; a finger held on it takes 0.6 life on every tick of the game clock,
// and while no finger rests on it, it heals 0.1 a tick up to full life. The queen-bee power takes
// 50 off instead of killing it. Its kill counts for no mission. The first time, help 6 comes up
// on it 4 s after it enters.
class Boss1View : public EnemyKindView, public platform::IAnimatable {
public:
    static constexpr double FRAME_RATE = 10;
    static constexpr double KILL_RATE = 0.6;
    static constexpr double HEAL_RATE = 0.1;
    static constexpr double MEGA_HIT = 50;
    static constexpr double HELP_DELAY = 4;
    // Around the square, a larger area takes the touches too.
    static constexpr double HOLD_AREA_INCH = 0.5;

    explicit Boss1View(GameView* game);

    void go() override;
    // One held tick: the exact life falls by the kill rate; at a rounded life of 0 the boss dies.
    void hit() override;
    // The power: 50 off, then a hit.
    void megaHit() override;
    // Also leaves the game clock and forgets the held touch.
    void release() override;
    // The hold rule: the first touch on the boss is held until it ends.
    void touchHandler(platform::TouchEvent& event) override;
    // The tick step, once per frame of the running game whatever the time passed.
    void advanceTime(double seconds) override;

    // The exact life; `life` is it rounded, a half up.
    double lifeNumber() const { return lifeNumber_; }
    bool holding() const { return lastTouch_.has_value(); }

protected:
    // The second boss is built on this one, with its own numbers.
    Boss1View(GameView* game, Kind kind);

    const char* killedBy() const override { return "hold"; }

private:
    void tickStep();
    void heal();
    void setLifeNumber(double value);
    bool heldOnIt();
    void joinTheGameClock();

    double lifeNumber_ = FULL_LIFE;
    std::optional<platform::Touch> lastTouch_;
    std::uint64_t lastTickFrame_ = std::numeric_limits<std::uint64_t>::max();
    platform::ScopedListener addedListener_;
};

}  // namespace game
