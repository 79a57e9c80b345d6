/*
 * Builds a 24-bar stereo tune from tables of notes and chords and returns it as two channels whose
 * end joins their start. Melody, accompaniment and drums turn bars and beats into sample offsets,
 * render short mono parts and add them into one shared StereoLoop. The finished buffers are then
 * taken out, given an echo and rotated to a quiet starting frame. The echo comes before the search
 * for that frame, because it changes where the quiet places lie.
 */
#include "MenuMusic.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "Voices.hpp"

namespace synth {

namespace {

constexpr int BEATS_PER_BAR = 4;

struct Note {
    int bar;
    // Beats count from 0 within the bar, lengths are in beats and pitches are MIDI numbers. {0,
    // 1.5, 0.5, 76} starts at 0.72 s and lasts 0.24 s.
    double beat, length, pitch;
};

struct Chord {
    int bass;                    // root, low octave
    std::array<int, 4> tones;    // voiced around middle C; the fourth may repeat the first
};

constexpr Chord C{36, {60, 64, 67, 72}};
constexpr Chord AM{33, {57, 60, 64, 69}};
// The lowest voiced tone need not be the root: here it is 57, an A, while the bass supplies the F.
// This keeps neighbouring chords in one register, so the pad moves by small steps.
constexpr Chord F{41, {57, 60, 65, 69}};
constexpr Chord G{43, {55, 59, 62, 67}};
constexpr Chord EM{40, {55, 59, 64, 67}};
constexpr Chord G7{43, {55, 59, 62, 65}};

// Verse, chorus, verse again; the last bar turns back to the first.
constexpr std::array<Chord, MUSIC_BARS> CHORDS{C, AM, F, G, C, AM, F, G,
                                                F, G, EM, AM, F, G, C, G7,
                                                C, AM, F, G, C, AM, F, G7};

// The verse tune, bars 0–7; it is played again from bar 16.
const std::vector<Note>& verse() {
    static const std::vector<Note> notes{
        {0, 0, 1, 76}, {0, 1, 0.5, 79}, {0, 1.5, 0.5, 76}, {0, 2, 1, 72}, {0, 3, 0.5, 74}, {0, 3.5, 0.5, 76},
        {1, 0, 1, 72}, {1, 1, 1, 69}, {1, 2, 0.5, 72}, {1, 2.5, 1.5, 76},
        {2, 0, 1, 77}, {2, 1, 0.5, 81}, {2, 1.5, 0.5, 77}, {2, 2, 1, 72}, {2, 3, 0.5, 74}, {2, 3.5, 0.5, 77},
        {3, 0, 1.5, 79}, {3, 1.5, 0.5, 77}, {3, 2, 0.5, 76}, {3, 2.5, 1.5, 74},
        {4, 0, 1, 76}, {4, 1, 0.5, 79}, {4, 1.5, 0.5, 76}, {4, 2, 1, 72}, {4, 3, 0.5, 74}, {4, 3.5, 0.5, 76},
        {5, 0, 0.5, 72}, {5, 0.5, 0.5, 76}, {5, 1, 1, 81}, {5, 2, 1, 79}, {5, 3, 1, 76},
        {6, 0, 0.5, 77}, {6, 0.5, 0.5, 76}, {6, 1, 0.5, 74}, {6, 1.5, 0.5, 72}, {6, 2, 1, 69}, {6, 3, 1, 72},
        {7, 0, 1, 71}, {7, 1, 1, 74}, {7, 2, 2, 79}};
    return notes;
}

const std::vector<Note>& chorus() {
    static const std::vector<Note> notes{
        {8, 0, 1.5, 81}, {8, 1.5, 0.5, 79}, {8, 2, 1, 77}, {8, 3, 1, 72},
        {9, 0, 1, 74}, {9, 1, 1.5, 79}, {9, 2.5, 0.5, 77}, {9, 3, 1, 74},
        {10, 0, 1.5, 76}, {10, 1.5, 0.5, 79}, {10, 2, 1, 83}, {10, 3, 1, 79},
        {11, 0, 1, 81}, {11, 1, 1, 76}, {11, 2, 1, 72}, {11, 3, 1, 76},
        {12, 0, 0.5, 77}, {12, 0.5, 0.5, 79}, {12, 1, 1, 81}, {12, 2, 1, 84}, {12, 3, 1, 81},
        {13, 0, 1, 83}, {13, 1, 1, 79}, {13, 2, 1, 74}, {13, 3, 1, 79},
        {14, 0, 1.5, 84}, {14, 1.5, 0.5, 79}, {14, 2, 1, 76}, {14, 3, 1, 72},
        {15, 0, 0.5, 74}, {15, 0.5, 0.5, 76}, {15, 1, 0.5, 77}, {15, 1.5, 0.5, 79}, {15, 2, 1, 71}, {15, 3, 1, 74}};
    return notes;
}

// Both verses end on a run up to the next downbeat.
std::vector<Note> melody() {
    std::vector<Note> notes = verse();
    notes.insert(notes.end(), chorus().begin(), chorus().end());
    for (Note note : verse()) {
        // The held ending of bar 7 is left out of the repeat; bar 23 gets the chorus's last bar
        // instead. The loop variable is a copy, so shifting it by 16 bars leaves the shared verse
        // table as it was.
        if (note.bar == 7) continue;
        note.bar += 16;
        notes.push_back(note);
    }
    // The run's last note, 74, leads into the 76 that opens bar 16 and, around the loop, bar 0.
    for (const Note& run : chorus())
        if (run.bar == 15) notes.push_back({23, run.beat, run.length, run.pitch});
    return notes;
}

// Converts the whole distance from the start at once, so rounding cannot add up from bar to bar.
// Bar 16, beat 1 is beat 65, which is 31.2 s or sample 1375920.
std::size_t samplesAt(int bar, double beat) { return samplesFor((bar * BEATS_PER_BAR + beat) * MUSIC_BEAT); }

// Mixes a mono part into the stereo loop at a place between left (−1) and right (+1).
class StereoLoop {
public:
    StereoLoop() : left_(samplesAt(MUSIC_BARS, 0), 0.0f), right_(left_.size(), 0.0f) {}
    void add(const Samples& part, std::size_t offset, double level, double pan) {
        // Equal-power panning: the squares of the two gains add up to 1, so a part keeps its power
        // wherever it is placed. Pan −1 gives angle 0 and gains 1 and 0; pan 0 gives about 0.707
        // on both sides.
        const double angle = (pan + 1) * PI / 4;
        mixIntoLoop(left_, part, offset, level * std::cos(angle));
        mixIntoLoop(right_, part, offset, level * std::sin(angle));
    }
    std::size_t size() const { return left_.size(); }
    // Moves the buffers out, so this must be the last use of the loop.
    std::vector<Samples> take() { return {std::move(left_), std::move(right_)}; }

private:
    // The order of declaration matters: right_ takes its length from left_, which has to be
    // initialised first.
    Samples left_, right_;
};

Samples flute(double pitch, double seconds) {
    const double f = midiToHz(pitch);
    Phase phase;
    // The extra 0.4 s leaves room for the release. The envelope lets go at 92% of the written
    // length, 0.44 s for a one-beat note, so that repeated pitches are heard as separate notes.
    return render(seconds + 0.4, [&, f](double t) {
        const double vibrato = 1.0 + 0.005 * smooth((t - 0.15) / 0.2) * std::sin(TWO_PI * 5.2 * t);
        // The vibrato changes the frequency, so the phase is accumulated; multiplying by t instead
        // would make the pitch swing grow as the note goes on.
        const double p = phase.advance(f * vibrato);
        // The phase wraps at one cycle, so a partial built from it needs a whole-number multiple:
        // 2 * p jumps by two full cycles at the wrap, which a sine does not show.
        const double tone = triangle(p, f) + 0.25 * sine(2 * p) + 0.08 * saw(p, f, 0.15);
        return tone * adsr(t, 0.02, 0.2, 0.7, seconds * 0.92, 0.07);
    });
}

Samples marimba(double pitch) {
    const double f = midiToHz(pitch);
    return render(0.9, [f](double t) {
        // The partial at 3.93 times the pitch dies much sooner than the fundamental and is heard
        // mainly as the knock of the mallet.
        return sine(f * t) * pluck(t, 0.002, 0.18) + 0.25 * sine(3.93 * f * t) * pluck(t, 0.001, 0.04);
    });
}

Samples bass(double pitch, double seconds) {
    const double f = midiToHz(pitch);
    return render(seconds + 0.3, [f, seconds](double t) {
        const double tone = sine(f * t) + 0.35 * sine(2 * f * t) + 0.12 * sine(3 * f * t);
        return tone * pluck(t, 0.005, 0.35) * adsr(t, 0.001, 1, 1, seconds, 0.05);
    });
}

// A soft held chord tone, a few partials only; `detune` makes the two channels differ.
Samples pad(double pitch, double seconds, double detune) {
    const double f = midiToHz(pitch) * detune;
    return render(seconds + 0.5, [f, seconds](double t) {
        const double tone = sine(f * t) + 0.4 * sine(2 * f * t) + 0.18 * sine(3 * f * t) + 0.08 * sine(4 * f * t);
        return tone * adsr(t, 0.3, 0.5, 0.8, seconds, 0.3);
    });
}

void addMelody(StereoLoop& mix) {
    for (const Note& note : melody()) {
        const std::size_t at = samplesAt(note.bar, note.beat);
        mix.add(flute(note.pitch, note.length * MUSIC_BEAT), at, 0.42, 0.15);
        // The returning verse is doubled by a quiet bell an octave higher, on the other side of
        // the centre from the flute.
        if (note.bar >= 16) mix.add(bell(midiToHz(note.pitch + 12), 0.6, 0.18), at, 0.1, -0.3);
    }
}

void addAccompaniment(StereoLoop& mix) {
    // Indices into the chord's four tones, one for each eighth of a bar. Over C they give 60, 64,
    // 67, 72, 67, 64, 67, 72.
    constexpr std::array<int, 8> ARPEGGIO{0, 1, 2, 3, 2, 1, 2, 3};
    struct BassStep {
        double beat, length;
        int interval;
    };
    // Intervals are semitones above the chord's bass: root, fifth and octave. Over C the line runs
    // 36, 36, 43, 48, 43.
    constexpr std::array<BassStep, 5> BASS_LINE{{{0, 0.9, 0}, {1.5, 0.4, 0}, {2, 0.9, 7}, {3, 0.4, 12}, {3.5, 0.4, 7}}};
    for (int bar = 0; bar < MUSIC_BARS; ++bar) {
        const Chord& chord = CHORDS[static_cast<std::size_t>(bar)];
        for (std::size_t step = 0; step < ARPEGGIO.size(); ++step)
            mix.add(marimba(chord.tones[ARPEGGIO[step]]), samplesAt(bar, step * 0.5), 0.26, -0.35);
        for (const BassStep& step : BASS_LINE)
            mix.add(bass(chord.bass + step.interval, step.length * MUSIC_BEAT), samplesAt(bar, step.beat), 0.5, 0.0);
        // The pad holds the first three tones only, so the seventh of G7, 65, is left to the
        // arpeggio.
        for (std::size_t tone = 0; tone < 3; ++tone) {
            const double held = BEATS_PER_BAR * MUSIC_BEAT;
            mix.add(pad(chord.tones[tone], held, 0.997), samplesAt(bar, 0), 0.07, -0.8);
            mix.add(pad(chord.tones[tone], held, 1.003), samplesAt(bar, 0), 0.07, 0.8);
        }
    }
}

void addDrums(StereoLoop& mix) {
    const Samples kick = thump(150, 48, 0.03, 0.15, 0.4);
    // Each noise hit takes the next seed, so that no two share one. A bar uses twelve, four for
    // claps and eight for the high ticks; adding a hit shifts the seeds of those after it.
    std::uint32_t seed = 500;
    for (int bar = 0; bar < MUSIC_BARS; ++bar) {
        for (double beat : {0.0, 2.0}) mix.add(kick, samplesAt(bar, beat), 0.55, 0.0);
        if (bar % 2 == 1) mix.add(kick, samplesAt(bar, 2.5), 0.4, 0.0);
        for (double beat : {1.0, 3.0}) {
            Samples clap = noiseHit(seed++, 1500, 1.0, 0.001, 0.05, 0.25);
            mixInto(clap, noiseHit(seed++, 1200, 1.0, 0.001, 0.02, 0.1), 0, 0.6);
            mix.add(clap, samplesAt(bar, beat), 0.28, -0.1);
        }
        for (int eighth = 0; eighth < 8; ++eighth)
            mix.add(noiseHit(seed++, 8000, 1.5, 0.003, 0.02, 0.08), samplesAt(bar, eighth * 0.5),
                    eighth % 2 == 1 ? 0.2 : 0.11, 0.45);
    }
}

// The frame within `reach` of `around` where both channels are closest to silence.
std::size_t quietestFrameNear(const std::vector<Samples>& channels, std::size_t around, std::size_t reach) {
    std::size_t quietest = around;
    double lowest = std::numeric_limits<double>::max();
    // `around` must be at least `reach`, since the subtraction is unsigned. The window may run
    // past the end: the modulo carries it to the start of the loop.
    for (std::size_t frame = around - reach; frame <= around + reach; ++frame) {
        double level = 0;
        for (const Samples& channel : channels) level += std::fabs(channel[frame % channel.size()]);
        // The strict comparison keeps the earliest of equally quiet frames.
        if (level < lowest) {
            lowest = level;
            quietest = frame % channels[0].size();
        }
    }
    return quietest;
}

}  // namespace

std::vector<Samples> menuMusic() {
    StereoLoop mix;
    addMelody(mix);
    addAccompaniment(mix);
    addDrums(mix);
    std::vector<Samples> channels = mix.take();
    // A short echo on the whole mix, different on each side for width.
    echoLoop(channels[0], samplesFor(MUSIC_BEAT * 0.75), 0.18);
    // The left echo comes after 0.36 s and the right one after 0.24 s.
    echoLoop(channels[1], samplesFor(MUSIC_BEAT * 0.5), 0.18);
    // The file starts about a sixteenth before the first downbeat, between two notes, so that
    // the join of the loop lies where nothing starts; the exact sample is the quietest one
    // nearby, so that the very first play starts softly too.
    const std::size_t start = quietestFrameNear(channels, channels[0].size() - samplesFor(MUSIC_BEAT / 4), samplesFor(0.005));
    // Both channels turn by the same amount, which keeps them aligned; the first downbeat then
    // lies about 0.12 s into the result.
    for (Samples& channel : channels)
        std::rotate(channel.begin(), channel.begin() + static_cast<std::ptrdiff_t>(start), channel.end());
    return channels;
}

}  // namespace synth
