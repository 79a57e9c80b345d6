/*
 * Decides on a spawn tick whether an enemy kind may enter, and spaces the entries with a block
 * that the game clock lifts. An ordinary gate says yes and then blocks; a boss gate blocks first,
 * for its delay, and says yes when asked again afterwards.
 */
#include "game/play/Randomizer.hpp"

#include "game/play/GameView.hpp"

#include <cmath>

namespace game {

namespace {

// Runs `fn` on the gate after `seconds` of game time, unless the gate is gone by then.
template <class Gate, class Fn>
void later(GameView& game, const std::shared_ptr<Gate>& gate, double seconds, Fn fn) {
    game.clock()->delayCall([weak = std::weak_ptr<Gate>(gate), fn] {
        if (auto alive = weak.lock()) fn(*alive);
    }, seconds);
}

}  // namespace

Randomizer::Randomizer(GameView& game, int minWave, double chance, double blockTime, double helpBlock)
    : game_(game), minWave_(minWave), chance_(chance), blockTime_(blockTime), helpBlock_(helpBlock) {}

bool Randomizer::isReady(double rnd, double wave) {
    const bool ready = wave >= minWave_ && rnd <= chance_ && !blocked_;
    if (!ready) return false;
    blocked_ = true;
    // With a block time of 10 s, waves 1 to 5 block for 10 s and waves 6 to 10 for 5 s.
    double blockFor = blockTime_ / std::ceil(wave / 5);
    // NaN marks "no extra block" and compares unequal even to itself, hence isnan. The extra is
    // cleared after one use.
    if (!std::isnan(helpBlock_)) {
        blockFor = blockTime_ + helpBlock_;
        helpBlock_ = NO_HELP_BLOCK;
    }
    later(game_, shared_from_this(), blockFor, [](Randomizer& gate) { gate.blocked_ = false; });
    return true;
}

BossRandomizer::BossRandomizer(GameView& game, int minWave, double delay, double period)
    : game_(game), minWave_(minWave), delay_(delay), period_(period) {}

bool BossRandomizer::isReady(double /*rnd*/, double wave) {
    if (showedInWave_ < wave) showedInWave_ = -1;
    // From wave 10 with a period of 5, the boss is due in waves 10, 15 and 20.
    const bool eligible = wave >= minWave_ && std::fmod(wave - minWave_, period_) == 0 && !blocked_ &&
                          showedInWave_ < wave;
    if (!eligible) return false;
    if (delayInitiated_) {
        delayInitiated_ = false;
        showedInWave_ = wave;
        return true;
    }
    // The first eligible tick just arms the gate; the unblocked tick after the delay takes the
    // branch above.
    blocked_ = true;
    delayInitiated_ = true;
    later(game_, shared_from_this(), delay_, [](BossRandomizer& gate) { gate.blocked_ = false; });
    return false;
}

}  // namespace game
