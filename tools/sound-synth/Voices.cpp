/*
 * Renders single notes and hits as mono buffers. Each instrument hands render() a function of time
 * that multiplies an oscillator or filtered noise by an envelope. Phase, noise and filter state
 * live in the instrument's own call, so notes do not affect one another.
 */
#include "Voices.hpp"

#include <array>
#include <cmath>

namespace synth {

Samples render(double seconds, const std::function<double(double t)>& voice) {
    Samples out(samplesFor(seconds));
    // Calls the voice once per sample in rising order; voices that advance a phase or filter rely
    // on this.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(voice(timeOf(i)));
    return out;
}

double Phase::advance(double frequency) {
    const double now = cycles_;
    cycles_ += frequency / SAMPLE_RATE;
    // Dropping whole cycles keeps the phase small, so it loses no precision in long notes.
    cycles_ -= std::floor(cycles_);
    return now;
}

Samples bell(double frequency, double seconds, double decay) {
    struct Partial {
        double ratio, level, decayShare;
    };
    static constexpr std::array<Partial, 5> PARTIALS{{
        {1.0, 1.0, 1.0}, {2.0, 0.45, 0.55}, {3.0, 0.22, 0.35}, {4.16, 0.12, 0.2}, {5.43, 0.07, 0.12}}};
    return render(seconds, [&](double t) {
        double sum = 0;
        for (const Partial& partial : PARTIALS) {
            // Partials near or above half the sample rate would fold back as false tones. At 4000
            // Hz the 5.43 partial, 21720 Hz, is skipped.
            if (frequency * partial.ratio > SAMPLE_RATE * 0.45) continue;
            sum += partial.level * sine(frequency * partial.ratio * t) * pluck(t, 0.0015, decay * partial.decayShare);
        }
        return sum * 0.6;
    });
}

Samples brass(double note, double held, double velocity) {
    const double release = 0.14;
    const double frequency = midiToHz(note);
    Phase phase;
    return render(held + release * 4, [&, frequency](double t) {
        const double envelope = adsr(t, 0.03, 0.18, 0.7, held, release);
        const double vibrato = 1.0 + 0.004 * smooth((t - 0.12) / 0.2) * std::sin(TWO_PI * 5.5 * t);
        const double f = frequency * vibrato;
        return velocity * envelope * saw(phase.advance(f), f, 0.06 + 0.22 * envelope);
    });
}

Samples noiseHit(std::uint32_t seed, double centre, double q, double attack, double decay, double seconds) {
    Noise noise(seed);
    Biquad band(Biquad::Kind::BandPass, centre, q);
    // The envelope follows the filter, so it also cuts off the filter's ringing.
    return render(seconds, [&](double t) { return band.process(noise.next()) * pluck(t, attack, decay); });
}

Samples thump(double high, double low, double pitchFall, double decay, double seconds) {
    Phase phase;
    return render(seconds, [&](double t) {
        // `pitchFall` is a time constant and must be above zero. With 150, 48 and 0.03, the pitch
        // is about 86 Hz after 0.03 s.
        const double f = low + (high - low) * std::exp(-t / pitchFall);
        return sine(phase.advance(f)) * pluck(t, 0.002, decay);
    });
}

}  // namespace synth
