#pragma once

#include <vector>

#include "Dsp.hpp"

namespace synth {

inline constexpr double MUSIC_BEAT = 0.48;  // 125 beats a minute; a beat is 21168 samples, a whole 10 ms
inline constexpr int MUSIC_BARS = 24;       // 46.08 s

// The menu music: a cheerful tune in C major, rendered as one seamless stereo loop
// (left channel first). Notes that ring past the end of the loop sound on at its start.
std::vector<Samples> menuMusic();

}  // namespace synth
