#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

// Building blocks of the sound synthesiser: oscillators, envelopes, filters and buffer helpers.
// Everything works on mono float samples at one fixed rate.
namespace synth {

inline constexpr int SAMPLE_RATE = 44100;
inline constexpr double PI = 3.14159265358979323846;
inline constexpr double TWO_PI = 2.0 * PI;

using Samples = std::vector<float>;

std::size_t samplesFor(double seconds);
double timeOf(std::size_t index);
double midiToHz(double note);
double dbToGain(double db);

// Band-limited waveforms built from their harmonics, so that no partial folds back below Nyquist.
// `phase` is in cycles; `brightness` (0..1] scales how many harmonics are kept.
double saw(double phase, double frequency, double brightness = 1.0);
double square(double phase, double frequency, double brightness = 1.0);
// Equal harmonics up to the roll-off: a train of sharp clicks, like beating wings.
double pulse(double phase, double frequency, double brightness);
double triangle(double phase, double frequency);
double sine(double phase);

// Linear rise over `attack` seconds, then exponential fall with time constant `decay`.
double pluck(double t, double attack, double decay);
// Attack, decay to sustain, hold until `gate`, then exponential release.
double adsr(double t, double attack, double decay, double sustain, double gate, double release);
// 0 → 1 with zero slope at both ends.
double smooth(double x);

class Noise {
public:
    explicit Noise(std::uint32_t seed);
    float next();
    double uniform(double low, double high);

private:
    std::mt19937 engine_;
};

// Direct-form biquad with the usual cookbook responses; coefficients may change every sample.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, double frequency, double q);
    void tune(double frequency, double q);
    float process(float x);

private:
    Kind kind_;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Adds `source` into `target` from `offset` on, growing `target` when needed.
void mixInto(Samples& target, const Samples& source, std::size_t offset, double gain = 1.0);
// Adds `source` into a loop, wrapping what runs past its end back to its start.
void mixIntoLoop(Samples& loop, const Samples& source, std::size_t offset, double gain = 1.0);

// Runs a filter over a loop twice and keeps the second pass: the filter then starts in the
// state the end of the loop leaves it in, so the filtered loop joins itself.
template <class Filter>
void filterLoop(Samples& loop, Filter& filter) {
    for (float sample : loop) filter.process(sample);
    for (float& sample : loop) sample = filter.process(sample);
}

// A feedback echo over a loop, repeated until the echoes have died away, so the tails wrap.
void echoLoop(Samples& loop, std::size_t delay, double feedback);

void applyGain(Samples& samples, double gain);
double peakOf(const Samples& samples);
// Scales all channels alike so that the loudest sample of any sits at `db` dBFS.
void normalisePeak(std::vector<Samples>& channels, double db);
// RMS of the loudest stretch of `window` seconds (the whole sound when it is shorter).
double loudestRms(const Samples& samples, double window);
// Scales to `loudnessDb` dBFS of loudestRms, or less when the peak would pass `peakDb` dBFS.
void normaliseLoudness(Samples& samples, double loudnessDb, double window, double peakDb);
// Gentle saturation that keeps small signals linear.
void saturate(Samples& samples, double drive);
// Short fades so that a one-shot sound starts and ends at silence.
void fadeEdges(Samples& samples, double fadeIn, double fadeOut);
// Rotates a loop so that it starts at the upward zero crossing where it is quietest, which keeps
// the join silent even for players that restart the sound instead of looping it.
void startLoopAtQuietCrossing(Samples& loop);

}  // namespace synth
