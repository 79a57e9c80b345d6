#pragma once

namespace game::qa {

// How well the automatic player plays, from 1 (a first-timer) to 5 (an expert with both hands).
struct Skill {
    static constexpr int LOWEST = 1;
    static constexpr int HIGHEST = 5;

    int level;
    // From the moment something new shows until a finger moves for it.
    double reactionMs;
    // The spread of a touch around the point aimed at, as a share of an enemy's square.
    double aimSpread;
    // Fingers on the screen at once.
    int fingers;
    // How long a finger rests after lifting before it touches again.
    double restMs;
    // Whether it fires the queen-bee power.
    bool usesPower;

    // The skill of a level; levels outside 1 to 5 are taken as the nearest one.
    static Skill ofLevel(int level);
};

}  // namespace game::qa
