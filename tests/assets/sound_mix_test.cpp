#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/sound/OutputLimiter.hpp"
#include "platform/sound/SoundDevice.hpp"
#include "shipped_sounds.hpp"

using assets_test::ShippedSound;
using platform::OutputLimiter;
using platform::SoundDevice;

namespace {

constexpr std::size_t BLOCK_FRAMES = 1024;  // what the device mixes at a time
constexpr double MUSIC_VOLUME = 0.4;        // the game screen's music volume
constexpr std::size_t TRIALS = 10;

const ShippedSound& shipped(const std::string& file) {
    static std::map<std::string, ShippedSound> decoded;
    auto found = decoded.find(file);
    if (found == decoded.end()) {
        auto sound = assets_test::decodeShipped(file);
        EXPECT_TRUE(sound) << file;
        found = decoded.emplace(file, sound ? std::move(*sound) : ShippedSound{}).first;
    }
    return found->second;
}

struct Voice {
    const ShippedSound* sound;
    std::size_t phase;  // the frame of the loop it is at when the stretch begins
    double volume;
};

struct MixPeaks {
    double sum = 0;     // the loudest sample of the channels added up
    double output = 0;  // the loudest sample that leaves the limiter
};

// One stretch of the device's output, buffer by buffer as the device makes it: each playing
// channel added into the float stream at its device volume by SDL's mixing function, as the mixer
// does, then the device's limiter over the sum.
MixPeaks mixLikeTheDevice(const std::vector<Voice>& voices, std::size_t frames) {
    const SoundDevice& device = SoundDevice::instance();
    EXPECT_EQ(device.outputChannels(), 2);
    OutputLimiter limiter(device.outputChannels(), device.sampleRate());
    std::vector<float> stream(BLOCK_FRAMES * 2), source(BLOCK_FRAMES * 2);
    const auto bytes = static_cast<Uint32>(stream.size() * sizeof(float));
    MixPeaks peaks;
    auto peakOf = [&] {
        double peak = 0;
        for (float s : stream) peak = std::max(peak, static_cast<double>(std::fabs(s)));
        return peak;
    };
    for (std::size_t start = 0; start < frames; start += BLOCK_FRAMES) {
        std::fill(stream.begin(), stream.end(), 0.0f);
        for (const Voice& voice : voices) {
            const std::size_t length = voice.sound->frames();
            for (std::size_t i = 0; i < BLOCK_FRAMES; ++i) {
                const std::size_t at = (voice.phase + start + i) % length;
                source[2 * i] = voice.sound->left[at];
                source[2 * i + 1] = voice.sound->right[at];
            }
            SDL_MixAudioFormat(reinterpret_cast<Uint8*>(stream.data()), reinterpret_cast<const Uint8*>(source.data()),
                               AUDIO_F32SYS, bytes, platform::deviceVolume(voice.volume));
        }
        peaks.sum = std::max(peaks.sum, peakOf());
        limiter.process(stream);
        peaks.output = std::max(peaks.output, peakOf());
    }
    return peaks;
}

struct MixCase {
    const char* name;
    std::vector<std::pair<std::string, int>> loops;  // file, voices
};

void PrintTo(const MixCase& mix, std::ostream* out) { *out << mix.name; }

// Eight voices of loops together, at phases drawn at random, with the menu music at the game's
// volume, over two seconds (every loop comes round at least once).
class EightLoopsAndTheMusic : public testing::TestWithParam<MixCase> {};

TEST_P(EightLoopsAndTheMusic, StayUnderFullScaleWithoutTheLimiter) {
    const ShippedSound& music = shipped("MenuMusic.ogg");
    ASSERT_GT(music.frames(), 0u);
    std::mt19937 random(2024);
    for (std::size_t trial = 0; trial < TRIALS; ++trial) {
        auto phaseIn = [&](const ShippedSound& sound) {
            return std::uniform_int_distribution<std::size_t>(0, sound.frames() - 1)(random);
        };
        std::vector<Voice> voices{{&music, phaseIn(music), MUSIC_VOLUME}};
        int count = 0;
        for (const auto& [file, number] : GetParam().loops) {
            const ShippedSound& loop = shipped(file);
            ASSERT_GT(loop.frames(), 0u) << file;
            for (int i = 0; i < number; ++i, ++count) voices.push_back({&loop, phaseIn(loop), 1.0});
        }
        ASSERT_EQ(count, 8);
        const MixPeaks peaks = mixLikeTheDevice(voices, 2 * sound_measures::RATE);
        EXPECT_LT(peaks.sum, 1.0) << "trial " << trial << ": the sum peaks at " << sound_measures::toDb(peaks.sum)
                                  << " dBFS";
        EXPECT_LE(peaks.output, OutputLimiter::CEILING) << "trial " << trial;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loops, EightLoopsAndTheMusic,
    testing::Values(MixCase{"GroundBugs", {{"bug1_sound.mp3", 8}}},
                    MixCase{"Caterpillars", {{"caterpillar_sound.mp3", 8}}},
                    MixCase{"FlyingBugs", {{"fly_bug1_sound.mp3", 8}}},
                    MixCase{"Hornets", {{"boss2_sound.mp3", 8}}},
                    MixCase{"TwoOfEach",
                            {{"bug1_sound.mp3", 2}, {"caterpillar_sound.mp3", 2}, {"fly_bug1_sound.mp3", 2},
                             {"boss2_sound.mp3", 2}}}),
    [](const testing::TestParamInfo<MixCase>& info) { return std::string(info.param.name); });

// A late wave: every player of every loop busy, the bees flying, the music on.
TEST(EveryPoolPlaying, IsHeldUnderFullScaleByTheLimiterNotSilenced) {
    std::mt19937 random(7);
    std::vector<Voice> voices;
    auto add = [&](const std::string& file, int count, double volume) {
        const ShippedSound& sound = shipped(file);
        ASSERT_GT(sound.frames(), 0u) << file;
        for (int i = 0; i < count; ++i)
            voices.push_back({&sound, std::uniform_int_distribution<std::size_t>(0, sound.frames() - 1)(random), volume});
    };
    add("MenuMusic.ogg", 1, MUSIC_VOLUME);
    for (const char* loop : {"bug1_sound.mp3", "caterpillar_sound.mp3", "fly_bug1_sound.mp3", "boss2_sound.mp3"})
        add(loop, 8, 1.0);
    add("bee_sound.mp3", 6, 1.0);
    add("enemy_hit_sound.mp3", 3, 1.0);
    const MixPeaks peaks = mixLikeTheDevice(voices, 2 * sound_measures::RATE);
    EXPECT_LE(peaks.output, OutputLimiter::CEILING);
    EXPECT_GT(peaks.output, 0.5 * OutputLimiter::CEILING) << "limited, not muted";
}

}  // namespace
