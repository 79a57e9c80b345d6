/*
 * Computes waveforms and envelopes as plain functions of phase or time, and filters, mixes and
 * levels whole sample buffers. The waveforms hold no state, so the caller advances the phase;
 * noise and filters do remember, so their results depend on the order of calls. Loop helpers index
 * modulo the loop's length, which carries tails and echoes across the join. The levelling
 * functions measure first and then apply one gain, leaving silent input untouched.
 */
#include "Dsp.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace synth {

namespace {

constexpr double NYQUIST_MARGIN = 0.45;  // keep partials below 0.45 × rate

constexpr int MAX_HARMONICS = 96;  // beyond this the partials are too weak to matter

// At 440 Hz this gives 45 partials; at 100 Hz the cap of 96 applies. A positive frequency keeps at
// least its fundamental, while zero or less gives none and so silence.
int harmonicsBelowNyquist(double frequency) {
    if (frequency <= 0) return 0;
    return std::clamp(static_cast<int>(SAMPLE_RATE * NYQUIST_MARGIN / frequency), 1, MAX_HARMONICS);
}

// Harmonic k of a saw falls as 1/k; `brightness` rolls the upper ones off smoothly, so that
// changing it from sample to sample never switches a partial on or off.
// The weight of harmonic k multiplies sin(k·θ), taken from the recurrence
// sin(kθ) = 2 cos θ · sin((k−1)θ) − sin((k−2)θ) instead of one sine per partial.
template <class Weight>
double sumOfHarmonics(double phase, int count, Weight weight) {
    const double theta = TWO_PI * phase;
    const double twiceCos = 2.0 * std::cos(theta);
    // The recurrence starts from sin(0) and sin(θ), the two values around k = 1.
    double previous = 0.0;
    double current = std::sin(theta);
    double sum = 0.0;
    for (int k = 1; k <= count; ++k) {
        sum += weight(k) * current;
        const double next = twiceCos * current - previous;
        previous = current;
        current = next;
    }
    return sum;
}

// Harmonic k of a saw falls as 1/k; `brightness` rolls the upper ones off smoothly, so that
// changing it from sample to sample never switches a partial on or off.
double harmonicSeries(double phase, double frequency, double brightness, bool oddOnly, bool falling = true) {
    // `frequency` only decides how many partials are summed; the pitch heard comes from how fast
    // the caller moves `phase`.
    const int count = harmonicsBelowNyquist(frequency);
    // The harmonic at the corner is halved. With 45 partials, brightness 1 puts the corner at 46
    // and brightness 0.2 at 10.
    const double corner = 1.0 + brightness * count;
    return sumOfHarmonics(phase, count, [&](int k) {
        if (oddOnly && k % 2 == 0) return 0.0;
        const double ratio = k / corner;
        return 1.0 / ((falling ? k : 1) * (1.0 + ratio * ratio));
    });
}

}  // namespace

// Rounds to the nearest sample, so 0.004 s is 176 samples. `seconds` must not be negative, as the
// result is unsigned.
std::size_t samplesFor(double seconds) { return static_cast<std::size_t>(std::lround(seconds * SAMPLE_RATE)); }

double timeOf(std::size_t index) { return static_cast<double>(index) / SAMPLE_RATE; }

// Note 69 is 440 Hz and each 12 notes double it; fractional notes are fine for glides.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

double sine(double phase) { return std::sin(TWO_PI * phase); }

// The plain 1/k series peaks near π/2, so 2/π brings it to about ±1.
double saw(double phase, double frequency, double brightness) {
    return harmonicSeries(phase, frequency, brightness, false) * (2.0 / PI);
}

double square(double phase, double frequency, double brightness) {
    return harmonicSeries(phase, frequency, brightness, true) * (4.0 / PI);
}

// Equal partials add up to a higher peak the more there are; dividing by the roll-off corner evens
// that out.
double pulse(double phase, double frequency, double brightness) {
    return harmonicSeries(phase, frequency, brightness, false, false) / (1.0 + brightness * harmonicsBelowNyquist(frequency));
}

double triangle(double phase, double frequency) {
    const double sum = sumOfHarmonics(phase, harmonicsBelowNyquist(frequency), [](int k) {
        // Odd partials alternate in sign (1 plus, 3 minus, 5 plus) and fall as 1/k², summing to
        // π²/8 at the peak.
        if (k % 2 == 0) return 0.0;
        return (k % 4 == 1 ? 1.0 : -1.0) / (k * k);
    });
    return sum * (8.0 / (PI * PI));
}

double pluck(double t, double attack, double decay) {
    if (t < 0) return 0;
    // An attack of zero never reaches this division, and the sound starts at full level.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double adsr(double t, double attack, double decay, double sustain, double gate, double release) {
    auto held = [&](double at) {
        if (at < attack) return at / attack;
        return sustain + (1.0 - sustain) * std::exp(-(at - attack) / decay);
    };
    if (t < 0) return 0;
    if (t < gate) return held(t);
    // Release starts from the level actually reached at the gate, so a gate inside the attack
    // causes no jump: attack 0.1 with gate 0.05 releases from 0.5.
    return held(gate) * std::exp(-(t - gate) / release);
}

double smooth(double x) {
    // Clamping lets callers pass unbounded ramps, which then rest at 0 or 1.
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

Noise::Noise(std::uint32_t seed) : engine_(seed) {}

float Noise::next() { return static_cast<float>(uniform(-1.0, 1.0)); }

// next() draws from the same engine, so adding or reordering calls changes every later value for
// that seed.
double Noise::uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(engine_); }

Biquad::Biquad(Kind kind, double frequency, double q) : kind_(kind) { tune(frequency, q); }

// Replaces only the coefficients and keeps the sample history, so a sweep can retune mid-sound
// without restarting the filter. The clamp holds the frequency below Nyquist; `q` must be above
// zero.
void Biquad::tune(double frequency, double q) {
    const double w = TWO_PI * std::clamp(frequency, 10.0, SAMPLE_RATE * 0.49) / SAMPLE_RATE;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    const double a0 = 1 + alpha;
    switch (kind_) {
    case Kind::LowPass:
        b0_ = (1 - c) / 2;
        b1_ = 1 - c;
        b2_ = (1 - c) / 2;
        break;
    case Kind::HighPass:
        b0_ = (1 + c) / 2;
        b1_ = -(1 + c);
        b2_ = (1 + c) / 2;
        break;
    case Kind::BandPass:  // unit gain at the centre
        b0_ = alpha;
        b1_ = 0;
        b2_ = -alpha;
        break;
    }
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2 * c / a0;
    a2_ = (1 - alpha) / a0;
}

float Biquad::process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value moves first, or it would be overwritten before it is shifted.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

void mixInto(Samples& target, const Samples& source, std::size_t offset, double gain) {
    if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) target[offset + i] += static_cast<float>(source[i] * gain);
}

// A source longer than the loop wraps repeatedly. In a loop of 4, three samples from offset 3 land
// on 3, 0 and 1.
void mixIntoLoop(Samples& loop, const Samples& source, std::size_t offset, double gain) {
    if (loop.empty()) return;
    for (std::size_t i = 0; i < source.size(); ++i)
        loop[(offset + i) % loop.size()] += static_cast<float>(source[i] * gain);
}

// `feedback` must stay below 1 for the echoes to die away. At 0.5 about 16.6 echoes reach −100 dB;
// with a delay of a quarter loop that makes 6 rounds.
void echoLoop(Samples& loop, std::size_t delay, double feedback) {
    if (loop.empty() || delay == 0) return;
    // Enough rounds around the loop for the echoes to fall below −100 dB.
    const double rounds = std::ceil(-5.0 / std::log10(feedback) * delay / loop.size()) + 1;
    const Samples dry = loop;
    Samples wet(loop.size(), 0.0f);
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < loop.size(); ++i) {
            // Adding the loop's length before subtracting keeps the unsigned index from going
            // below zero.
            const std::size_t from = (i + loop.size() - delay % loop.size()) % loop.size();
            // `wet` is updated in place: samples near the start read the previous round's tail,
            // later ones read values from this round.
            wet[i] = static_cast<float>(dry[i] + feedback * wet[from]);
        }
    }
    loop = wet;
}

void applyGain(Samples& samples, double gain) {
    for (float& sample : samples) sample = static_cast<float>(sample * gain);
}

double peakOf(const Samples& samples) {
    double peak = 0;
    for (float sample : samples) peak = std::max(peak, static_cast<double>(std::fabs(sample)));
    return peak;
}

void normalisePeak(std::vector<Samples>& channels, double db) {
    double peak = 0;
    for (const Samples& channel : channels) peak = std::max(peak, peakOf(channel));
    if (peak <= 0) return;
    // One gain for all channels preserves the balance between them.
    for (Samples& channel : channels) applyGain(channel, dbToGain(db) / peak);
}

double loudestRms(const Samples& samples, double window) {
    const std::size_t width = std::max<std::size_t>(1, std::min(samplesFor(window), samples.size()));
    double sum = 0;
    double loudest = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sum += samples[i] * samples[i];
        // Sliding window: the sample that leaves is subtracted, so each step costs the same
        // whatever the width.
        if (i >= width) sum -= samples[i - width] * samples[i - width];
        loudest = std::max(loudest, sum);
    }
    return std::sqrt(loudest / static_cast<double>(width));
}

void normaliseLoudness(Samples& samples, double loudnessDb, double window, double peakDb) {
    const double loudness = loudestRms(samples, window);
    const double peak = peakOf(samples);
    if (loudness <= 0 || peak <= 0) return;
    // The smaller gain wins. Loudness 0.05 aimed at −20 dB asks for 2, but a peak of 0.8 limited
    // to 0 dB allows only 1.25.
    applyGain(samples, std::min(dbToGain(loudnessDb) / loudness, dbToGain(peakDb) / peak));
}

void saturate(Samples& samples, double drive) {
    // Dividing by `drive` keeps the slope near 1 for small samples and bounds the output at
    // 1/drive, so a drive of 2 caps it at 0.5.
    for (float& sample : samples) sample = static_cast<float>(std::tanh(drive * sample) / drive);
}

void fadeEdges(Samples& samples, double fadeIn, double fadeOut) {
    const std::size_t in = std::min(samplesFor(fadeIn), samples.size());
    const std::size_t out = std::min(samplesFor(fadeOut), samples.size());
    // The first factor is 0, so the edge sample becomes exactly silent. A fade of no samples skips
    // the loop and its division.
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(smooth(static_cast<double>(i) / in));
    for (std::size_t i = 0; i < out; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(smooth(static_cast<double>(i) / out));
}

void startLoopAtQuietCrossing(Samples& loop) {
    const std::size_t size = loop.size();
    if (size < 2) return;
    const std::size_t window = std::min<std::size_t>(samplesFor(0.004), size / 2);
    // Running energy of a window centred on each sample, around the loop.
    auto energyAround = [&](std::size_t centre) {
        double sum = 0;
        for (std::size_t k = 0; k < window; ++k) {
            const float s = loop[(centre + size - window / 2 + k) % size];
            sum += s * s;
        }
        return sum;
    };
    std::size_t best = 0;
    double bestEnergy = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < size; ++i) {
        const float before = loop[(i + size - 1) % size];
        // Only a step from below zero to zero or above counts. If there is none, `best` stays 0
        // and the loop keeps its start.
        if (!(before < 0 && loop[i] >= 0)) continue;
        const double energy = energyAround(i);
        if (energy < bestEnergy) {
            bestEnergy = energy;
            best = i;
        }
    }
    // Rotation keeps the cyclic order, so the repeating sound is the same and only its starting
    // point moves.
    std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(best), loop.end());
}

}  // namespace synth
