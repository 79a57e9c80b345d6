#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Dsp.hpp"

namespace synth {

struct EffectRecipe {
    std::string name;  // the file name without its extension
    bool loops;        // loops are rendered periodic and start at a quiet zero crossing
    std::function<Samples()> make;
};

// The game's thirteen sound effects, in the order the game registers them.
std::vector<EffectRecipe> effectRecipes();

}  // namespace synth
