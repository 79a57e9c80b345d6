#include "Effects.hpp"

#include <array>
#include <cmath>

#include "Voices.hpp"

namespace synth {

namespace {

// A short, dry tick: a bright ping over a wooden knock and a grain of noise, gone in 40 ms.
Samples click() {
    Noise noise(11);
    Biquad air(Biquad::Kind::HighPass, 2500, 0.7);
    Samples out = render(0.05, [&](double t) {
        const double ping = sine(1700 * t) * pluck(t, 0.0003, 0.012) + 0.35 * sine(3900 * t) * pluck(t, 0.0002, 0.005);
        const double knock = sine(420 * t) * pluck(t, 0.0005, 0.01);
        return 0.8 * ping + 0.6 * knock + 0.6 * air.process(noise.next()) * pluck(t, 0.0002, 0.0015);
    });
    saturate(out, 2.5);
    fadeEdges(out, 0.0, 0.01);
    return out;
}

// A bee flying out: a soft, mellow buzz that swells and passes.
Samples beeBuzz() {
    constexpr double LENGTH = 1.3;
    Phase phase;
    Noise noise(23);
    Biquad mellow(Biquad::Kind::LowPass, 1300, 0.7);
    Biquad breath(Biquad::Kind::BandPass, 450, 1.0);
    Samples out = render(LENGTH, [&](double t) {
        const double f = 212 + 16 * std::sin(TWO_PI * 0.55 * t) + 3 * std::sin(TWO_PI * 9 * t);
        const double flutter = 1.0 + 0.25 * std::sin(TWO_PI * 23 * t);
        const double swell = smooth(t / 0.25) * smooth((LENGTH - t) / 0.5);
        const double buzz = mellow.process(static_cast<float>(saw(phase.advance(f), f, 0.5)));
        return swell * (flutter * buzz + 0.15 * breath.process(noise.next()));
    });
    fadeEdges(out, 0.0, 0.02);
    return out;
}

// Six scuttling legs: ticks in threes, five steps a second, over a faint rustle. One second.
Samples crawlingBug() {
    constexpr double LENGTH = 1.0;
    constexpr int STEPS = 5;
    constexpr std::array<double, 3> TICKS_OF_STEP{0.0, 0.034, 0.071};
    Samples loop(samplesFor(LENGTH), 0.0f);
    Noise rustleNoise(31);
    Biquad rustleBand(Biquad::Kind::BandPass, 800, 0.8);
    Samples rustle = render(LENGTH, [&](double) { return rustleNoise.next(); });
    filterLoop(rustle, rustleBand);
    for (std::size_t i = 0; i < rustle.size(); ++i) {
        const double step = std::sin(PI * STEPS * timeOf(i));
        rustle[i] *= static_cast<float>(0.2 + 0.5 * step * step);
    }
    mixIntoLoop(loop, rustle, 0, 0.45);
    Noise jitter(37);
    std::uint32_t seed = 41;
    for (int step = 0; step < STEPS; ++step) {
        for (double tick : TICKS_OF_STEP) {
            const double at = std::fmod(step * LENGTH / STEPS + tick + jitter.uniform(-0.004, 0.004) + LENGTH, LENGTH);
            const double level = jitter.uniform(0.6, 1.0);
            Samples grain = noiseHit(seed++, jitter.uniform(2500, 4500), 4.0, 0.0003, 0.004, 0.03);
            const double tap = jitter.uniform(800, 1100);
            mixInto(grain, render(0.03, [tap](double t) { return 0.5 * sine(tap * t) * pluck(t, 0.0005, 0.006); }), 0);
            saturate(grain, 3.0);
            mixIntoLoop(loop, grain, samplesFor(at), level);
        }
    }
    return loop;
}

// A caterpillar heaving along: two slow squelching heaves in a two-second loop.
Samples caterpillar() {
    constexpr double LENGTH = 2.0;
    constexpr double HEAVE = 0.6;
    Samples loop(samplesFor(LENGTH), 0.0f);
    Noise bedNoise(53);
    Biquad bedBand(Biquad::Kind::BandPass, 300, 0.7);
    Samples bed = render(LENGTH, [&](double) { return bedNoise.next(); });
    filterLoop(bed, bedBand);
    mixIntoLoop(loop, bed, 0, 0.05);
    std::uint32_t seed = 59;
    for (double start : {0.0, 1.0}) {
        Noise noise(seed++);
        Biquad squelch(Biquad::Kind::BandPass, 350, 4.0);
        Samples heave = render(HEAVE, [&](double t) {
            const double u = t / HEAVE;
            squelch.tune(350 + 550 * std::sin(PI * u), 4.0);
            const double swell = std::sin(PI * u);
            return 1.6 * squelch.process(noise.next()) * swell * swell;
        });
        mixInto(heave, thump(110, 70, 0.08, 0.1, 0.35), samplesFor(HEAVE * 0.45), 0.5);
        Noise bubbles(seed++);
        for (int bubble = 0; bubble < 3; ++bubble) {
            const double low = bubbles.uniform(450, 650);
            Phase phase;
            Samples pop = render(0.03, [&](double t) {
                const double f = low + 500 * t / 0.03;
                return sine(phase.advance(f)) * pluck(t, 0.002, 0.008);
            });
            mixInto(heave, pop, samplesFor(bubbles.uniform(0.1, HEAVE - 0.05)), 0.35);
        }
        mixIntoLoop(loop, heave, samplesFor(start));
    }
    return loop;
}

// A steady periodic buzz: every rate is a whole number of cycles per second, so one second
// of it joins itself exactly.
struct BuzzSettings {
    double pitch;          // Hz, whole
    double vibratoRate;    // Hz, whole
    double vibratoDepth;   // Hz
    double brightness;
    double throbRate;      // Hz, whole
    double throbDepth;
    double detunedPitch;   // Hz, whole; a second voice beating against the first
    double subLevel;       // a sine an octave down
    double lowPass;        // Hz
    double drive;          // saturation
    double wingBeats;      // share of sharp wing pulses in the tone, 0..1
};

Samples periodicBuzz(const BuzzSettings& settings) {
    constexpr double LENGTH = 1.0;
    auto vibratoPhase = [&](double pitch, double t) {
        // The integral of pitch + depth·sin(2π·rate·t), in cycles.
        return pitch * t - settings.vibratoDepth / (TWO_PI * settings.vibratoRate) *
                               std::cos(TWO_PI * settings.vibratoRate * t);
    };
    Samples loop = render(LENGTH, [&](double t) {
        const double top = settings.pitch + settings.vibratoDepth;
        const double phase = vibratoPhase(settings.pitch, t);
        const double main = (1 - settings.wingBeats) * saw(phase, top, settings.brightness) +
                            settings.wingBeats * 3.0 * pulse(phase, top, settings.brightness * 0.3);
        const double beating = saw(vibratoPhase(settings.detunedPitch, t), top, settings.brightness);
        const double sub = sine(vibratoPhase(settings.pitch / 2, t));
        const double throb = 1.0 - settings.throbDepth * (0.5 + 0.5 * std::sin(TWO_PI * settings.throbRate * t));
        return throb * (main + 0.6 * beating + settings.subLevel * sub);
    });
    saturate(loop, settings.drive);
    Biquad tone(Biquad::Kind::LowPass, settings.lowPass, 0.8);
    filterLoop(loop, tone);
    return loop;
}

// A flying bug: a thin, nasal whine that wavers.
Samples flyingBug() {
    return periodicBuzz({.pitch = 330, .vibratoRate = 7, .vibratoDepth = 9, .brightness = 0.7, .throbRate = 2,
                         .throbDepth = 0.85, .detunedPitch = 331, .subLevel = 0.0, .lowPass = 4200, .drive = 1.0, .wingBeats = 0.6});
}

// The hornet boss: a deep, gritty drone that throbs.
Samples hornetBoss() {
    return periodicBuzz({.pitch = 98, .vibratoRate = 5, .vibratoDepth = 2.5, .brightness = 1.0, .throbRate = 4,
                         .throbDepth = 0.85, .detunedPitch = 99, .subLevel = 0.5, .lowPass = 2400, .drive = 1.1, .wingBeats = 0.85});
}

// A tap on a bug, the game's most frequent feedback: a bright snap in the band a phone speaker
// plays best, then a wet splat and a short squishy wobble over a light thump.
Samples juicyHit() {
    constexpr double LENGTH = 0.32;
    Noise noise(71);
    Biquad snapBand(Biquad::Kind::BandPass, 2600, 1.2);
    Samples out = render(LENGTH, [&](double t) {
        const double knock = sine(1850 * t) * pluck(t, 0.0004, 0.02) + 0.6 * sine(3100 * t) * pluck(t, 0.0003, 0.01);
        return 0.9 * knock + 2.4 * snapBand.process(noise.next()) * pluck(t, 0.0003, 0.007);
    });
    mixInto(out, thump(260, 110, 0.02, 0.04, 0.2), 0, 0.4);
    Biquad splatBand(Biquad::Kind::BandPass, 3000, 1.5);
    mixInto(out, render(0.2, [&](double t) {
        splatBand.tune(700 + 2600 * std::exp(-t / 0.05), 1.5);
        return 1.8 * splatBand.process(noise.next()) * pluck(t, 0.0008, 0.035);
    }), samplesFor(0.004));
    Biquad squishBand(Biquad::Kind::BandPass, 1300, 5.0);
    mixInto(out, render(0.25, [&](double t) {
        squishBand.tune(1300 + 500 * std::sin(TWO_PI * 30 * t), 5.0);
        return 2.2 * squishBand.process(noise.next()) * pluck(t, 0.01, 0.06);
    }), samplesFor(0.02));
    saturate(out, 1.3);
    fadeEdges(out, 0.0, 0.03);
    return out;
}

// A thread snapping: a hard crack, a twang that drops in pitch, and a tiny recoil.
Samples threadSnap() {
    Noise noise(83);
    Biquad crackBand(Biquad::Kind::HighPass, 3000, 0.7);
    Samples out = render(0.26, [&](double t) { return 1.3 * crackBand.process(noise.next()) * pluck(t, 0.0002, 0.004); });
    std::array<Phase, 6> partials;
    mixInto(out, render(0.26, [&](double t) {
        const double f = 620 + 420 * std::exp(-t / 0.04);
        double sum = 0;
        for (std::size_t k = 1; k <= partials.size(); ++k) {
            const double kk = static_cast<double>(k);
            sum += sine(partials[k - 1].advance(f * kk)) / kk * pluck(t, 0.0005, 0.12 / std::pow(kk, 0.7));
        }
        return 0.7 * sum;
    }), 0);
    saturate(out, 2.0);
    mixInto(out, noiseHit(89, 5000, 2.0, 0.0002, 0.003, 0.02), samplesFor(0.012), 0.6);
    fadeEdges(out, 0.0, 0.03);
    return out;
}

// Honey home: two bright, rising bell plings.
Samples honeyPling() {
    Samples out = bell(midiToHz(83), 0.8, 0.25);
    mixInto(out, bell(midiToHz(88), 0.72, 0.3), samplesFor(0.075), 1.1);
    fadeEdges(out, 0.0, 0.05);
    return out;
}

// Honey taken: a sour, detuned fall of a tritone that droops at the end.
Samples honeySour() {
    constexpr double FIRST = 0.16;
    constexpr double SECOND = 0.56;
    Phase main;
    Phase detuned;
    Biquad wah(Biquad::Kind::LowPass, 2000, 2.0);
    Samples out = render(FIRST + SECOND + 0.05, [&](double t) {
        const bool first = t < FIRST;
        const double u = first ? 0.0 : (t - FIRST) / SECOND;
        const double droop = first ? 0.0 : -1.5 * smooth((u - 0.45) / 0.55);
        const double wobble = first ? 0.0 : 0.2 * std::sin(TWO_PI * 6 * (t - FIRST));
        const double note = (first ? 64 : 58) + droop + wobble;
        const double f = midiToHz(note);
        wah.tune(first ? 1800 : 600 + 1400 * std::exp(-u * 3), 2.0);
        const double envelope = first ? adsr(t, 0.01, 0.05, 0.8, FIRST - 0.02, 0.01)
                                      : adsr(t - FIRST, 0.015, 0.1, 0.8, SECOND - 0.08, 0.03);
        const double voice = square(main.advance(f), f, 0.4) + square(detuned.advance(f * 1.008), f, 0.4);
        return envelope * wah.process(static_cast<float>(voice));
    });
    fadeEdges(out, 0.0, 0.03);
    return out;
}

struct FanfareNote {
    double start, note, held, velocity;
};

Samples playNotes(std::initializer_list<FanfareNote> notes) {
    Samples out;
    for (const FanfareNote& n : notes) mixInto(out, brass(n.note, n.held, n.velocity), samplesFor(n.start));
    return out;
}

// A new best time: a quick rising arpeggio onto a held, sparkling top note.
Samples scoreFanfare() {
    Samples out = playNotes({{0.00, 67, 0.10, 0.8}, {0.12, 72, 0.10, 0.8}, {0.24, 76, 0.10, 0.85},
                             {0.36, 79, 0.90, 1.0}, {0.36, 60, 0.90, 0.45}, {0.36, 64, 0.90, 0.45},
                             {0.36, 67, 0.90, 0.45}});
    mixInto(out, bell(midiToHz(91), 1.0, 0.3), samplesFor(0.36), 0.35);
    fadeEdges(out, 0.0, 0.08);
    return out;
}

// A mission completed: a triplet call, an answer, and a full held chord with drum and cymbal.
Samples missionFanfare() {
    Samples out = playNotes({{0.00, 67, 0.06, 0.75}, {0.09, 67, 0.06, 0.75}, {0.18, 67, 0.06, 0.75},
                             {0.30, 72, 0.32, 1.0}, {0.68, 67, 0.08, 0.8}, {0.80, 72, 0.08, 0.8},
                             {0.92, 76, 0.08, 0.85}, {1.05, 79, 1.05, 1.0}, {1.05, 60, 1.05, 0.4},
                             {1.05, 64, 1.05, 0.4}, {1.05, 67, 1.05, 0.4}, {1.05, 72, 1.05, 0.4}});
    for (double at : {0.30, 1.05}) mixInto(out, thump(120, 65, 0.05, 0.25, 0.8), samplesFor(at), 0.8);
    mixInto(out, noiseHit(97, 7000, 0.6, 0.01, 0.5, 1.5), samplesFor(1.05), 0.25);
    fadeEdges(out, 0.0, 0.1);
    return out;
}

// The queen-bee power: it strikes at once with a crack and a boom, a bright rising shimmer peaks
// within a quarter of a second, while the enemies die; then a falling rush and a spray of sparkles.
Samples powerWhoosh() {
    constexpr double LENGTH = 2.2;
    constexpr double RISE = 0.2;
    Noise noise(101);
    Biquad sweep(Biquad::Kind::BandPass, 5000, 1.2);
    Phase rise;
    Biquad riseTone(Biquad::Kind::LowPass, 2500, 0.7);
    Samples out = render(LENGTH, [&](double t) {
        sweep.tune(300 + 4700 * std::exp(-t / 0.5), 1.2);
        const double rush = pluck(t, 0.008, 0.55);
        const double f = t < RISE ? 220 * std::pow(4.0, t / RISE) : 880;
        const double toneLevel = t < RISE ? smooth(t / 0.02) : std::exp(-(t - RISE) / 0.15);
        const double tone = riseTone.process(static_cast<float>(saw(rise.advance(f), f, 0.5)));
        return 2.0 * rush * sweep.process(noise.next()) + 0.3 * toneLevel * tone;
    });
    mixInto(out, noiseHit(107, 3200, 1.0, 0.0003, 0.012, 0.06), 0, 1.2);
    mixInto(out, thump(120, 40, 0.08, 0.4, 1.4), 0, 0.9);
    constexpr std::array<double, 5> PENTATONIC{84, 86, 88, 91, 93};
    Noise sparkles(103);
    for (int i = 0; i < 12; ++i) {
        const double note = PENTATONIC[static_cast<std::size_t>(sparkles.uniform(0, 5)) % 5] + 12 * (i % 2);
        mixInto(out, bell(midiToHz(note), 0.4, 0.12), samplesFor(sparkles.uniform(0.05, 1.6)), 0.15);
    }
    out.resize(samplesFor(LENGTH));
    fadeEdges(out, 0.0, 0.15);
    return out;
}

}  // namespace

std::vector<EffectRecipe> effectRecipes() {
    return {
        {"click", false, FOREGROUND, click},
        {"bee_sound", false, BACKGROUND, beeBuzz},
        {"bug1_sound", true, LOOP, crawlingBug},
        {"caterpillar_sound", true, LOOP, caterpillar},
        {"fly_bug1_sound", true, LOOP, flyingBug},
        {"score_improved_sound", false, FOREGROUND, scoreFanfare},
        {"mega_kill_sound", false, FOREGROUND, powerWhoosh},
        {"boss2_sound", true, LOOP, hornetBoss},
        {"enemy_hit_sound", false, FOREGROUND, juicyHit},
        {"spider_hit_sound", false, FOREGROUND, threadSnap},
        {"add_honey_sound", false, FOREGROUND, honeyPling},
        {"remove_honey_sound", false, FOREGROUND, honeySour},
        {"mission_completed_sound", false, FOREGROUND, missionFanfare},
    };
}

}  // namespace synth
