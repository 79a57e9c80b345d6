#pragma once

#include "game/play/Randomizer.hpp"

#include "platform/animation/AnimationClock.hpp"

#include <memory>
#include <string>
#include <vector>

namespace game {

class GameView;
class HelpView5;

// Waves and spawning: every 30 s of play a new wave; its first 10 s are a break, then spawn ticks
// come at an interval that shrinks tick by tick, each letting in at most one enemy, chosen by one
// random number against the gates in their fixed order. Everything runs on the game clock.
class EnemyManager {
public:
    static constexpr double WAVE_SECONDS = 30;
    static constexpr double BREAK_SECONDS = 10;
    static constexpr double FIRST_TICK_SECONDS = 1;
    static constexpr double MIN_TICK_SECONDS = 0.1;
    static constexpr int FOREVER = 2147483647;
    // Help 5 comes this long after the step into its wave, 10 s into that wave's spawning.
    static constexpr int HELP5_WAVE = 4;
    static constexpr double HELP5_DELAY = 20;

    // Sets nothing up: `clear` does.
    explicit EnemyManager(GameView& game);
    ~EnemyManager();

    // A new game: wave 0, fresh timers and gates, no help 5.
    void clear();
    // Puts the wave timer and the spawn timer on the game clock.
    void start();
    // Takes them off.
    void pause();

    // One spawn decision: the gates are asked in their order with the random number and the
    // wave, and the first that admits its kind lets one enemy of it in. Answers the kind's key,
    // or an empty text when no gate admitted one.
    std::string spawn(double rnd);

    double wave() const { return wave_; }
    double currentDelay() const { return currentDelay_; }
    const std::shared_ptr<HelpView5>& help() const { return help_; }

private:
    struct Gate {
        const char* kind;
        std::shared_ptr<ISpawnGate> gate;
    };

    void buildGates();
    void waveStep();
    void waveStart();
    void spawnTick();
    std::shared_ptr<platform::DelayedCall> newTick(double seconds);

    GameView& game_;
    double wave_ = 0;
    double currentDelay_ = FIRST_TICK_SECONDS;
    std::shared_ptr<platform::DelayedCall> waveTimer_;
    std::shared_ptr<platform::DelayedCall> timer_;
    std::vector<Gate> gates_;
    std::shared_ptr<HelpView5> help_;
};

}  // namespace game
