/*
 * Maps a level number to a fixed row of playing parameters; level 0 is clamped to 1 and so reads
 * index 0.
 */
#include "game/qa/Skill.hpp"

#include <algorithm>

namespace game::qa {

Skill Skill::ofLevel(int level) {
    static constexpr Skill LEVELS[] = {
        {1, 650, 0.45, 1, 260, false},
        {2, 480, 0.32, 1, 180, true},
        {3, 340, 0.22, 2, 120, true},
        {4, 230, 0.14, 3, 80, true},
        {5, 150, 0.08, 5, 40, true},
    };
    return LEVELS[std::clamp(level, LOWEST, HIGHEST) - LOWEST];
}

}  // namespace game::qa
