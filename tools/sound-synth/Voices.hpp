#pragma once

#include <cstdint>
#include <functional>

#include "Dsp.hpp"

// Instruments shared by the effects and the music: each renders one note or one hit.
namespace synth {

// Fills `seconds` of sound from a function of time, sample by sample.
Samples render(double seconds, const std::function<double(double t)>& voice);

// Integrates a changing frequency into a phase in cycles; the first call answers 0.
class Phase {
public:
    double advance(double frequency);

private:
    double cycles_ = 0;
};

// A struck bell or glass: a few partials, the higher ones dying sooner.
Samples bell(double frequency, double seconds, double decay);
// A brass-like note: a saw that brightens with its loudness, with a late, slight vibrato.
Samples brass(double note, double held, double velocity);
// A burst of band-passed noise with a sharp attack.
Samples noiseHit(std::uint32_t seed, double centre, double q, double attack, double decay, double seconds);
// A drum: a sine whose pitch falls from `high` to `low`.
Samples thump(double high, double low, double pitchFall, double decay, double seconds);

}  // namespace synth
