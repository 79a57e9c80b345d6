#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "shipped_sounds.hpp"
#include "sound_measures.hpp"

using namespace sound_measures;
using assets_test::decodeShipped;

namespace {

const std::vector<std::string> ENEMY_LOOPS{"bug1_sound.mp3", "caterpillar_sound.mp3", "fly_bug1_sound.mp3",
                                           "boss2_sound.mp3"};
// What the player's actions answer with; each must be heard at once, over the loops.
const std::vector<std::string> FEEDBACK{"click.mp3",           "enemy_hit_sound.mp3",
                                        "spider_hit_sound.mp3", "add_honey_sound.mp3",
                                        "remove_honey_sound.mp3", "mega_kill_sound.mp3",
                                        "score_improved_sound.mp3", "mission_completed_sound.mp3"};
const std::string TAP = "enemy_hit_sound.mp3";
const std::string POWER = "mega_kill_sound.mp3";
const std::string BEE = "bee_sound.mp3";

// The band a phone's speaker plays loudest, and the one it hardly plays at all.
constexpr double PRESENCE_LOW = 1000, PRESENCE_HIGH = 4000;
constexpr double BOOM_HIGH = 250;
// About how long the ear gathers a short sound into one loudness.
constexpr double LOUDNESS_WINDOW = 0.1;

Channel monoOf(const std::string& file) {
    const auto sound = decodeShipped(file);
    EXPECT_TRUE(sound) << file;
    return sound ? sound->mono() : Channel{};
}

double loudnessOf(const std::string& file) { return loudestKWeightedDb(monoOf(file), LOUDNESS_WINDOW); }

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

}  // namespace

// The measures themselves, on sounds whose answer is known.
TEST(SoundMeasures, FindASineInItsBandAndWeighLoudnessLikeTheMeters) {
    Channel sine(RATE);
    for (std::size_t i = 0; i < sine.size(); ++i)
        sine[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 2000.0 * static_cast<double>(i) / RATE));
    // A frame well inside the tone: the one cut off at its end spills into every band.
    EXPECT_NEAR(bandLevelsDb(sine, PRESENCE_LOW, PRESENCE_HIGH).at(10), toDb(0.5), 0.2);
    EXPECT_LT(bandLevelsDb(sine, 0, BOOM_HIGH).at(10), toDb(0.5) - 60);
    // A 1 kHz sine at −20 dBFS reads −23 LUFS, as on a broadcast meter (K-weighting adds 0.7 dB
    // at 1 kHz, the scale takes 3 dB off a sine's mean square and 0.691 more).
    Channel tone(RATE);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * 1000.0 * static_cast<double>(i) / RATE));
    EXPECT_NEAR(loudestKWeightedDb(tone, 0.4), -23.0, 0.1);
}

// Tapping a bug is the game's main feedback: it must be heard over a field of buzzing.
TEST(SoundBalance, TheTapCutsThroughEveryLoopInThePhoneSpeakerBand) {
    const double tap = loudestBandLevelDb(monoOf(TAP), PRESENCE_LOW, PRESENCE_HIGH);
    for (const std::string& loop : ENEMY_LOOPS) {
        const double buzz = loudestBandLevelDb(monoOf(loop), PRESENCE_LOW, PRESENCE_HIGH);
        EXPECT_GE(tap, buzz + 10) << loop << ": tap " << tap << " dB, loop " << buzz << " dB in 1–4 kHz";
    }
}

TEST(SoundBalance, TheTapsAttackIsBrightRatherThanABoom) {
    const Channel tap = monoOf(TAP);
    const double bright = bandLevelsDb(tap, PRESENCE_LOW, PRESENCE_HIGH).front();
    const double boom = bandLevelsDb(tap, 0, BOOM_HIGH).front();
    EXPECT_GT(bright, boom + 3) << "first 46 ms: 1–4 kHz " << bright << " dB, below 250 Hz " << boom << " dB";
}

// The power kills every enemy at once and they die in 500 ms: its sound must land with them.
TEST(SoundBalance, ThePowerStrikesAtOnceAndPeaksWithinThreeHundredMilliseconds) {
    constexpr double STEP = 0.01;
    const std::vector<double> envelope = envelopeDb(monoOf(POWER), STEP);
    ASSERT_FALSE(envelope.empty());
    const auto loudest = std::max_element(envelope.begin(), envelope.end());
    EXPECT_GT(envelope.front(), *loudest - 20) << "the first 10 ms are " << *loudest - envelope.front()
                                               << " dB under the peak";
    EXPECT_LT(static_cast<double>(loudest - envelope.begin()) * STEP, 0.3);
}

TEST(SoundBalance, TheBeeBuzzesBelowEveryEnemyLoop) {
    const double bee = loudnessOf(BEE);
    for (const std::string& loop : ENEMY_LOOPS) {
        const double enemy = loudnessOf(loop);
        EXPECT_LT(bee, enemy - 3) << loop << ": bee " << bee << ", loop " << enemy;
    }
}

TEST(SoundBalance, LoopsSitWellBelowEveryFeedbackSound) {
    double quietestFeedback = 0;
    for (const std::string& effect : FEEDBACK) quietestFeedback = std::min(quietestFeedback, loudnessOf(effect));
    for (const std::string& loop : ENEMY_LOOPS)
        EXPECT_LT(loudnessOf(loop), quietestFeedback - 10) << loop << " against " << quietestFeedback;
}

TEST(SoundBalance, FeedbackSoundsAreAboutEquallyLoud) {
    std::vector<double> levels;
    for (const std::string& effect : FEEDBACK) levels.push_back(loudnessOf(effect));
    const double middle = median(levels);
    for (std::size_t i = 0; i < FEEDBACK.size(); ++i) EXPECT_NEAR(levels[i], middle, 4.0) << FEEDBACK[i];
}
