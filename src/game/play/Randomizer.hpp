#pragma once

#include <limits>
#include <memory>

namespace game {

class GameView;

// A spawn gate: asked on a spawn tick, with the tick's random number and the wave, whether its
// kind enters now. Asking may change the gate's state.
class ISpawnGate {
public:
    virtual ~ISpawnGate() = default;
    virtual bool isReady(double rnd, double wave) = 0;
};

// The gate of an ordinary kind: from a minimum wave on, with a chance, and then blocked for a time
// that shrinks every five waves (the first block lasts longer by `helpBlock`, if given).
class Randomizer : public ISpawnGate, public std::enable_shared_from_this<Randomizer> {
public:
    static constexpr double NO_HELP_BLOCK = std::numeric_limits<double>::quiet_NaN();

    Randomizer(GameView& game, int minWave, double chance, double blockTime, double helpBlock = NO_HELP_BLOCK);

    bool isReady(double rnd, double wave) override;

private:
    GameView& game_;
    int minWave_;
    double chance_;
    double blockTime_;
    double helpBlock_;
    bool blocked_ = false;
};

// The gate of a boss: once in every `period`-th wave from `minWave` on, `delay` seconds after the
// first tick of that wave armed it.
class BossRandomizer : public ISpawnGate, public std::enable_shared_from_this<BossRandomizer> {
public:
    BossRandomizer(GameView& game, int minWave, double delay, double period);

    // The random number plays no part.
    bool isReady(double rnd, double wave) override;

private:
    GameView& game_;
    int minWave_;
    double delay_;
    double period_;
    bool blocked_ = false;
    bool delayInitiated_ = false;
    double showedInWave_ = -1;
};

}  // namespace game
