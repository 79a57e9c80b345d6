#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Dsp.hpp"

namespace synth {

// Where an effect sits in the mix: the RMS of its loudest 50 ms is brought to `loudnessDb`,
// or lower when its peak would pass `peakDb`.
struct Level {
    double loudnessDb;
    double peakDb;
};

// Feedback the player must hear at once: taps, cuts, honey, fanfares, the power, the buttons.
// A little under −1 dBFS at the peak: lossy coding lifts some peaks by a few tenths of a decibel.
inline constexpr Level FOREGROUND{-8.5, -1.3};
// The enemies' walking and flying loops. Up to eight voices of a kind sound at once under the
// music at 0.4, so the peak stays low enough for all of them together to pass under full scale.
inline constexpr Level LOOP{-23.0, -15.0};
// The bee's buzz: a character nobody touches, kept below every enemy loop.
inline constexpr Level BACKGROUND{-32.0, -24.0};

struct EffectRecipe {
    std::string name;  // the file name without its extension
    bool loops;        // loops are rendered periodic and start at a quiet zero crossing
    Level level;
    std::function<Samples()> make;
};

// The game's thirteen sound effects, in the order the game registers them.
std::vector<EffectRecipe> effectRecipes();

}  // namespace synth
