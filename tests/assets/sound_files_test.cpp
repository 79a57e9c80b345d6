#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "sound_measures.hpp"

namespace {

using sound_measures::Channel;
using sound_measures::peakOf;
using sound_measures::RATE;
using sound_measures::toDb;

const std::filesystem::path SOUND_FOLDER = WAXMOOR_ASSETS_DIR "/sounds";

// Feedback effects and the music are mastered near full scale; the loops and the bee's buzz,
// which sound many at a time under everything else, well below it.
enum class Role { Effect, Background, Loop, Music };

struct SoundCase {
    const char* file;
    Role role;
    double shortest, longest;  // seconds
};

// Every sound the game ships, with the length its role allows.
const SoundCase SOUNDS[] = {
    {"click.mp3", Role::Effect, 0.01, 0.1},
    {"bee_sound.mp3", Role::Background, 0.5, 2.5},
    {"bug1_sound.mp3", Role::Loop, 0.5, 4.0},
    {"caterpillar_sound.mp3", Role::Loop, 0.5, 4.0},
    {"fly_bug1_sound.mp3", Role::Loop, 0.5, 4.0},
    {"score_improved_sound.mp3", Role::Effect, 0.8, 3.0},
    {"mega_kill_sound.mp3", Role::Effect, 1.0, 3.5},
    {"boss2_sound.mp3", Role::Loop, 0.5, 4.0},
    {"enemy_hit_sound.mp3", Role::Effect, 0.1, 0.6},
    {"spider_hit_sound.mp3", Role::Effect, 0.1, 0.6},
    {"add_honey_sound.mp3", Role::Effect, 0.2, 1.2},
    {"remove_honey_sound.mp3", Role::Effect, 0.2, 1.2},
    {"mission_completed_sound.mp3", Role::Effect, 1.0, 4.0},
    {"MenuMusic.ogg", Role::Music, 30.0, 60.0},
};

// A decoded sound, one buffer per channel of the (stereo) mixer format.
struct Pcm {
    Channel left, right;
    std::size_t frames() const { return left.size(); }
    double seconds() const { return static_cast<double>(frames()) / RATE; }
};

void PrintTo(const SoundCase& sound, std::ostream* out) { *out << sound.file; }

std::vector<unsigned char> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double rmsOf(Channel::const_iterator from, Channel::const_iterator to) {
    double sum = 0;
    for (auto it = from; it != to; ++it) sum += *it * *it;
    return from == to ? 0.0 : std::sqrt(sum / static_cast<double>(to - from));
}

double quantile(std::vector<double> values, double q) {
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// A loop joins itself without a click when the step from its last sample into its first, and the
// bend of the curve there, are no larger than nearly all the steps and bends inside it: a jump
// any smaller hides among the sound's own sharpest edges.
::testing::AssertionResult joinsWithoutJump(const Channel& x) {
    const std::size_t n = x.size();
    if (n < 1000) return ::testing::AssertionFailure() << "too short to loop";
    auto at = [&](std::size_t i) { return static_cast<double>(x[i % n]); };
    auto stepAt = [&](std::size_t i) { return std::fabs(at(i + 1) - at(i)); };
    auto bendAt = [&](std::size_t i) { return std::fabs(at(i + 2) - 2 * at(i + 1) + at(i)); };
    std::vector<double> steps, bends;
    for (std::size_t i = 0; i + 2 < n; ++i) {
        steps.push_back(stepAt(i));
        bends.push_back(bendAt(i));
    }
    const double step = stepAt(n - 1);
    const double bend = std::max(bendAt(n - 2), bendAt(n - 1));
    const double stepLimit = quantile(steps, 0.999);
    const double bendLimit = quantile(bends, 0.999);
    if (step <= stepLimit && bend <= bendLimit) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "step at the join " << step << " (limit " << stepLimit << "), bend " << bend
                                         << " (limit " << bendLimit << ")";
}

// A decoder that keeps the encoder's delay or padding leaves near-silence at an end of the
// loop, heard as a gap on every turn.
::testing::AssertionResult endsWithoutGap(const Channel& x) {
    const auto edge = static_cast<std::ptrdiff_t>(RATE / 100);
    if (static_cast<std::ptrdiff_t>(x.size()) < 4 * edge) return ::testing::AssertionFailure() << "too short to loop";
    const double whole = rmsOf(x.begin(), x.end());
    const double head = rmsOf(x.begin(), x.begin() + edge);
    const double tail = rmsOf(x.end() - edge, x.end());
    if (head >= 0.01 * whole && tail >= 0.01 * whole) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "first 10 ms at " << toDb(head / whole) << " dB, last 10 ms at "
                                         << toDb(tail / whole) << " dB of the whole";
}

// The sample count the encoder recorded in an MP3's LAME/Xing header (frames × samples per
// frame − delay − padding), which a gapless decoder must reproduce.
std::optional<std::size_t> lameSampleCount(const std::vector<unsigned char>& bytes) {
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    };
    std::size_t frame = 0;
    if (bytes.size() > 10 && std::equal(bytes.begin(), bytes.begin() + 3, "ID3"))
        frame = 10 + ((bytes[6] & 0x7Fu) << 21 | (bytes[7] & 0x7Fu) << 14 | (bytes[8] & 0x7Fu) << 7 | (bytes[9] & 0x7Fu));
    if (bytes.size() < frame + 200 || bytes[frame] != 0xFF || (bytes[frame + 1] & 0xE0) != 0xE0) return std::nullopt;
    const bool mpeg1 = ((bytes[frame + 1] >> 3) & 3) == 3;
    const bool mono = (bytes[frame + 3] >> 6) == 3;
    const std::size_t sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    std::size_t at = frame + 4 + sideInfo;
    const std::string tag(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
    if (tag != "Xing" && tag != "Info") return std::nullopt;
    const std::uint32_t flags = be32(at + 4);
    if (!(flags & 1)) return std::nullopt;
    const std::uint32_t frames = be32(at + 8);
    at += 12 + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) + ((flags & 8) ? 4 : 0);
    if (bytes.size() < at + 24 || !std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                              bytes.begin() + static_cast<std::ptrdiff_t>(at + 4), "LAME"))
        return std::nullopt;
    const std::size_t delay = (std::size_t{bytes[at + 21]} << 4) | (bytes[at + 22] >> 4);
    const std::size_t padding = (std::size_t{bytes[at + 22] & 0x0Fu} << 8) | bytes[at + 23];
    return std::size_t{frames} * (mpeg1 ? 1152 : 576) - delay - padding;
}

// Opens the mixer on the dummy audio device for the suite and decodes with it.
class SoundFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        // No format changes allowed: every chunk comes back as 44.1 kHz float stereo.
        ASSERT_EQ(Mix_OpenAudioDevice(RATE, AUDIO_F32SYS, 2, 1024, nullptr, 0), 0) << Mix_GetError();
    }

    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static std::optional<Pcm> decode(const std::filesystem::path& path) {
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
        if (chunk == nullptr) return std::nullopt;
        const auto* samples = reinterpret_cast<const float*>(chunk->abuf);
        const std::size_t frames = chunk->alen / (2 * sizeof(float));
        Pcm pcm;
        for (std::size_t i = 0; i < frames; ++i) {
            pcm.left.push_back(samples[2 * i]);
            pcm.right.push_back(samples[2 * i + 1]);
        }
        Mix_FreeChunk(chunk);
        return pcm;
    }
};

std::string testNameOf(const ::testing::TestParamInfo<SoundCase>& info) {
    std::string name = info.param.file;
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

class EverySound : public SoundFilesTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(EverySound, DecodesToALengthFitForItsRole) {
    const std::optional<Pcm> pcm = decode(SOUND_FOLDER / GetParam().file);
    ASSERT_TRUE(pcm) << Mix_GetError();
    EXPECT_GE(pcm->seconds(), GetParam().shortest);
    EXPECT_LE(pcm->seconds(), GetParam().longest);
}

TEST_P(EverySound, PeaksWhereItsRoleWantsWithoutClipping) {
    const std::optional<Pcm> pcm = decode(SOUND_FOLDER / GetParam().file);
    ASSERT_TRUE(pcm) << Mix_GetError();
    const double peak = toDb(std::max(peakOf(pcm->left), peakOf(pcm->right)));
    const bool upFront = GetParam().role == Role::Effect || GetParam().role == Role::Music;
    EXPECT_LE(peak, upFront ? -0.3 : -12.0);
    EXPECT_GE(peak, upFront ? -4.0 : -30.0);
}

INSTANTIATE_TEST_SUITE_P(Sounds, EverySound, ::testing::ValuesIn(SOUNDS), testNameOf);

class EveryLoop : public EverySound {};

TEST_P(EveryLoop, JoinsItsStartWithoutAJumpOrAGap) {
    const std::optional<Pcm> pcm = decode(SOUND_FOLDER / GetParam().file);
    ASSERT_TRUE(pcm) << Mix_GetError();
    for (const Channel* channel : {&pcm->left, &pcm->right}) {
        EXPECT_TRUE(joinsWithoutJump(*channel));
        EXPECT_TRUE(endsWithoutGap(*channel));
    }
}

// The Android players restart a looped effect every whole number of milliseconds of its length.
TEST_P(EveryLoop, LastsAWholeNumberOfMilliseconds) {
    const std::optional<Pcm> pcm = decode(SOUND_FOLDER / GetParam().file);
    ASSERT_TRUE(pcm) << Mix_GetError();
    EXPECT_EQ(pcm->frames() * 1000 % RATE, 0u) << pcm->frames() << " samples";
}

std::vector<SoundCase> loops() {
    std::vector<SoundCase> found;
    std::copy_if(std::begin(SOUNDS), std::end(SOUNDS), std::back_inserter(found),
                 [](const SoundCase& sound) { return sound.role == Role::Loop || sound.role == Role::Music; });
    return found;
}

INSTANTIATE_TEST_SUITE_P(Loops, EveryLoop, ::testing::ValuesIn(loops()), testNameOf);

std::vector<SoundCase> mp3s() {
    std::vector<SoundCase> found;
    std::copy_if(std::begin(SOUNDS), std::end(SOUNDS), std::back_inserter(found),
                 [](const SoundCase& sound) { return std::string(sound.file).ends_with(".mp3"); });
    return found;
}

class EveryMp3 : public EverySound {};

// Loops stay seamless only if the decoder trims exactly what the encoder added.
TEST_P(EveryMp3, DecodesToTheSampleCountItsLameHeaderRecords) {
    const auto expected = lameSampleCount(readFile(SOUND_FOLDER / GetParam().file));
    ASSERT_TRUE(expected) << "no LAME/Xing header";
    const std::optional<Pcm> pcm = decode(SOUND_FOLDER / GetParam().file);
    ASSERT_TRUE(pcm) << Mix_GetError();
    EXPECT_EQ(pcm->frames(), *expected);
}

INSTANTIATE_TEST_SUITE_P(Mp3s, EveryMp3, ::testing::ValuesIn(mp3s()), testNameOf);

// The two loop checks themselves: a loop cut off at its loudest sample clicks, and an encoder
// delay left in front of a loop is a gap.
TEST_F(SoundFilesTest, LoopChecksCatchACutLoopAndALeadingGap) {
    for (const char* file : {"fly_bug1_sound.mp3", "boss2_sound.mp3"}) {
        const std::optional<Pcm> pcm = decode(SOUND_FOLDER / file);
        ASSERT_TRUE(pcm) << Mix_GetError();
        const Channel& loop = pcm->left;
        const auto loudest = std::max_element(loop.begin(), loop.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); });
        EXPECT_FALSE(joinsWithoutJump(Channel(loop.begin(), loudest + 1))) << file;
        Channel delayed(576 + 529, 0.0f);  // LAME's encoder delay and the decoder's own
        delayed.insert(delayed.end(), loop.begin(), loop.end());
        EXPECT_FALSE(endsWithoutGap(delayed)) << file;
    }
}

TEST_F(SoundFilesTest, AllTogetherTakeLessThanThreeMegabytes) {
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SOUND_FOLDER)) total += entry.file_size();
    EXPECT_LT(total, 3u * 1000 * 1000);
}

}  // namespace
