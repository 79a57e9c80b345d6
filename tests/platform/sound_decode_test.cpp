/*
 * Checks the way from the bytes of a WAV, MP3 or Ogg Vorbis recording to playable samples: its
 * exact length, agreement with SDL_mixer's own decode, and a logged failure for bad data.
 * Sound::decode holds the whole recording, while decodeForPlaying and SoundDecodeJob keep a long
 * Ogg Vorbis file as it is and leave a StreamedVoice to decode it during play. The streaming tests
 * therefore take the whole decode as their reference and compare bytes. All of them share the one
 * SoundDevice, which the tests that call decodeSamples fetch first.
 */
#include "audio/fixtures/SoundFixtures.hpp"
#include "platform/core/Log.hpp"
#include "platform/sound/Mp3Gapless.hpp"
#include "platform/sound/Sound.hpp"
#include "platform/sound/SoundDecodeJob.hpp"
#include "platform/sound/SoundDevice.hpp"
#include "platform/sound/StreamedVoice.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

using namespace platform;
using namespace sound_fixtures;

namespace {

struct RecordingCase {
    const char* name;
    std::vector<unsigned char> bytes;
};

}  // namespace

TEST(SoundDecode, EveryFormatLastsExactlyItsRecording) {
    const std::vector<RecordingCase> cases = {
        {"wav", makeWav(0.25)},
        {"stereo wav", makeWav(0.25, 44100, 2)},
        {"mp3", readFixture("tone-250ms.mp3")},
        {"ogg", readFixture("tone-250ms.ogg")},
    };
    for (const auto& c : cases) {
        auto sound = Sound::decode(c.bytes, c.name);
        ASSERT_TRUE(sound) << c.name;
        // 0.05 ms is about two frames at 44100 Hz, while one MP3 frame of 1152 samples lasts about
        // 26 ms, so any padding left in would fail.
        EXPECT_NEAR(sound->lengthMs(), 250.0, 0.05) << c.name;
    }
}

TEST(SoundDecode, Mp3StartsWithTheRecordingNotTheEncoderSilence) {
    auto sound = Sound::decode(readFixture("tone-250ms.mp3"), "mp3");
    ASSERT_TRUE(sound);
    // The sine rises from its first sample: a gap before it would be silent for over 1000 frames.
    const std::vector<std::uint8_t> bytes = sound->samples();
    // The bytes are floats with two interleaved channels, so 2 * i is the first channel of frame
    // i. The pointer reads the local vector, which has to outlive it.
    const auto* samples = reinterpret_cast<const float*>(bytes.data());
    // Stays at -1 when none of the first 200 frames is loud enough, which is what the check below
    // rejects.
    int firstLoud = -1;
    for (int i = 0; i < 200 && firstLoud < 0; ++i)
        if (std::fabs(samples[2 * i]) > 0.015f) firstLoud = i;
    EXPECT_GE(firstLoud, 0);
}

TEST(SoundDecode, BadDataLogsAndGivesNoSound) {
    const std::vector<RecordingCase> cases = {
        {"empty", {}},
        {"noise", std::vector<unsigned char>(3000, 0x5A)},
        {"broken wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'j', 'u', 'n', 'k'}},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so a message logged for an earlier one cannot satisfy
        // this one.
        LogCapture log;
        EXPECT_FALSE(Sound::decode(c.bytes, c.name)) << c.name;
        EXPECT_TRUE(log.contains(std::string("Cannot decode sound \"") + c.name + "\"")) << log.text();
    }
}

TEST(SoundDecode, RateChangesTheLength) {
    auto sound = Sound::decode(makeWav(0.5), "tone");
    ASSERT_TRUE(sound);
    auto faster = sound->withRate(2.0);
    ASSERT_TRUE(faster);
    EXPECT_NEAR(faster->lengthMs(), 250.0, 0.1);
    // A rate of zero would mean an endless sound, so no sound is given.
    EXPECT_FALSE(sound->withRate(0.0));
}

namespace {

// The mixer's own decode of a file, in the device's format.
std::vector<float> mixerDecode(const std::vector<unsigned char>& bytes) {
    // SDL_mixer loads a chunk only once audio is open, and converts it to the format of the open
    // device.
    SoundDevice::instance();
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer close the source, also when loading fails, so it is not freed here.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 1);
    if (chunk == nullptr) return {};
    // alen counts bytes, not samples. The samples are copied out before the chunk and its buffer
    // are freed.
    std::vector<float> samples(chunk->alen / sizeof(float));
    std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(float));
    Mix_FreeChunk(chunk);
    return samples;
}

std::vector<float> samplesOf(const Sound& sound) {
    std::vector<float> samples(sound.samples().size() / sizeof(float));
    std::memcpy(samples.data(), sound.samples().data(), samples.size() * sizeof(float));
    return samples;
}

}  // namespace

TEST(SoundDecode, OggVorbisDecodesToTheMixersOwnSamples) {
    const auto ogg = readFixture("tone-250ms.ogg");
    // The unlocked decode is for Ogg Vorbis. MP3 and WAV must answer no.
    ASSERT_TRUE(Sound::decodesUnlocked(ogg));
    EXPECT_FALSE(Sound::decodesUnlocked(readFixture("tone-250ms.mp3")));
    EXPECT_FALSE(Sound::decodesUnlocked(makeWav(0.1)));
    auto sound = Sound::decode(ogg, "ogg");
    ASSERT_TRUE(sound);
    const std::vector<float> ours = samplesOf(*sound), mixers = mixerDecode(ogg);
    ASSERT_EQ(ours.size(), mixers.size());
    // The loudest sample is tracked beside the difference because two silent buffers would agree
    // perfectly.
    float largest = 0, difference = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        largest = std::max(largest, std::fabs(mixers[i]));
        difference = std::max(difference, std::fabs(ours[i] - mixers[i]));
    }
    EXPECT_GT(largest, 0.1f) << "a tone, not silence";
    // One step of a 16-bit sample is 1/32768, about 3e-5, so this bound is some thirty times
    // finer.
    EXPECT_LE(difference, 1e-6f);
}

TEST(SoundDecodeJob, GivesOnTheTakingThreadWhatADecodeGives) {
    // Several of each at once, as a load may start them: the mixer's formats one after another.
    for (const char* fixture : {"tone-250ms.ogg", "tone-250ms.mp3"}) {
        auto bytes = std::make_shared<const SoundFile>(readFixture(fixture));
        auto direct = Sound::decode(bytes->bytes(), "direct");
        ASSERT_TRUE(direct) << fixture;
        std::vector<std::unique_ptr<SoundDecodeJob>> jobs;
        // All six jobs exist before the first is taken and share one file, so a mix-up between
        // decodes running together would show as differing samples.
        for (int i = 0; i < 6; ++i) jobs.push_back(std::make_unique<SoundDecodeJob>(bytes, "job"));
        for (auto& job : jobs) {
            auto sound = job->take();
            ASSERT_TRUE(sound) << fixture;
            EXPECT_EQ(sound->samples(), direct->samples()) << fixture;
            EXPECT_FALSE(job->take()) << "given once";
        }
    }
}

TEST(SoundDecodeJob, BadOrMissingBytesLogAndGiveNoSound) {
    using Bytes = std::vector<unsigned char>;
    // The second case begins with the Ogg page mark but breaks off after eight bytes, so
    // recognising the format is not enough to succeed.
    const std::vector<std::pair<const char*, SoundFilePtr>> cases = {
        {"none", nullptr},
        {"not vorbis", std::make_shared<const SoundFile>(Bytes{'O', 'g', 'g', 'S', 0, 2, 7, 7})},
    };
    for (const auto& [name, bytes] : cases) {
        LogCapture log;
        // Created after the capture, so the message is seen whether it is logged on construction
        // or in take().
        SoundDecodeJob job(bytes, name);
        EXPECT_FALSE(job.take()) << name;
        EXPECT_TRUE(log.contains(std::string("Cannot decode sound \"") + name + "\"")) << log.text();
    }
}

TEST(Mp3EncoderInfo, ReadsDelayAndPaddingOfTheLameTag) {
    auto bytes = readFixture("tone-250ms.mp3");
    auto info = readMp3EncoderInfo(bytes);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->sampleRate, 44100);
    EXPECT_EQ(info->samplesPerFrame, 1152);
    EXPECT_EQ(info->encoderDelay, 576);
    // 250 ms at 44100 Hz is 11025 samples.
    EXPECT_EQ(info->recordedSamples(), 11025);

    // The same behind an ID3v2 tag (syncsafe size 0x0101 = 129 bytes).
    std::vector<unsigned char> tagged = {'I', 'D', '3', 4, 0, 0, 0, 0, 1, 1};
    // A syncsafe size uses seven bits of each byte: 1 * 128 + 1 = 129. It leaves out the ten
    // header bytes, so the MP3 data starts at 139. Read as ordinary bytes the size would be 257
    // and the search would begin in the wrong place.
    tagged.resize(10 + 129, 0);
    tagged.insert(tagged.end(), bytes.begin(), bytes.end());
    auto behindTag = readMp3EncoderInfo(tagged);
    ASSERT_TRUE(behindTag);
    EXPECT_EQ(behindTag->encoderPadding, info->encoderPadding);
    EXPECT_EQ(behindTag->frameCount, info->frameCount);
}

TEST(Mp3EncoderInfo, OtherFilesHaveNone) {
    EXPECT_FALSE(readMp3EncoderInfo(makeWav(0.1)));
    EXPECT_FALSE(readMp3EncoderInfo(readFixture("tone-250ms.ogg")));
    auto bytes = readFixture("tone-250ms.mp3");
    bytes.resize(60);  // cut inside the Info frame
    EXPECT_FALSE(readMp3EncoderInfo(bytes));
}

TEST(Mp3EncoderInfo, RecordedRangeCutsWhatTheDecoderLeft) {
    // 11 frames of 1152, delay 576, padding 1071: 11025 recorded samples.
    const Mp3EncoderInfo info{44100, 1152, 11, 576, 1071};
    struct Case {
        const char* decoder;
        std::int64_t decoded;
        int outputRate;
        SampleRange expected;
    };
    // The expected pair is a start and a count. The number of decoded samples tells what the
    // decoder did: 11 * 1152 = 12672 means nothing was trimmed, so the range starts at 576 + 529 =
    // 1105 and its 11025 samples end at 12130. One more frame of 1152 moves the start to 2257.
    // Fewer samples than were recorded are all kept, and at 88200 Hz start and count both double.
    const Case cases[] = {
        {"trims itself", 11025, 44100, {0, 11025}},
        {"hands out every frame", 11 * 1152, 44100, {576 + 529, 11025}},
        {"hands out the Info frame too", 12 * 1152, 44100, {1152 + 576 + 529, 11025}},
        {"lost the tail in resampling", 10000, 44100, {0, 10000}},
        {"every frame, at twice the rate", 2 * 11 * 1152, 88200, {2 * (576 + 529), 22050}},
    };
    for (const auto& c : cases) EXPECT_EQ(recordedRange(info, c.decoded, c.outputRate), c.expected) << c.decoder;
}

namespace {

using SampleBytes = std::vector<std::uint8_t>;

SoundFilePtr fixtureFile(const char* name) {
    return std::make_shared<const SoundFile>(readFixture(name));
}

// What the mixer would take from a voice, in the given piece sizes, round and round.
SampleBytes writtenInPieces(StreamedVoice& voice, std::size_t total, const std::vector<std::size_t>& pieces) {
    // The filler is not silence, so bytes that a voice leaves unwritten show up as a mismatch. The
    // sizes must include one above zero, or the loop would not advance.
    SampleBytes out(total, 0xAB);
    std::size_t at = 0;
    for (std::size_t i = 0; at < total; ++i) {
        // The last piece is shortened to end exactly at the total.
        const std::size_t piece = std::min(pieces[i % pieces.size()], total - at);
        voice.write(out.data() + at, piece);
        at += piece;
    }
    return out;
}

}  // namespace

TEST(SoundStream, OnlyALongOggVorbisRecordingIsStreamed) {
    SoundDevice::instance();
    struct Case {
        const char* fixture;
        bool streamed;
    };
    for (const Case c : {Case{"sweep-4s.ogg", true}, Case{"tone-250ms.ogg", false}, Case{"tone-250ms.mp3", false}}) {
        const auto file = fixtureFile(c.fixture);
        const DecodedSamples whole = Sound::decodeSamples(file->bytes());
        ASSERT_TRUE(whole.error.empty()) << c.fixture;
        const DecodedSamples forPlaying = Sound::decodeForPlaying(file);
        ASSERT_TRUE(forPlaying.error.empty()) << c.fixture;
        if (c.streamed) {
            EXPECT_TRUE(forPlaying.samples.empty()) << c.fixture;
            // The same shared file, not a copy of it.
            EXPECT_EQ(forPlaying.streamedFile, file) << c.fixture;
            // The length is known without holding the samples, and must match the whole decode to
            // the byte, since it sets where a repetition begins.
            EXPECT_EQ(forPlaying.streamedBytes, static_cast<std::int64_t>(whole.samples.size())) << c.fixture;
            EXPECT_GE(forPlaying.streamedBytes, Sound::STREAMED_FROM_BYTES) << c.fixture;
        } else {
            EXPECT_EQ(forPlaying.samples, whole.samples) << c.fixture;
            EXPECT_FALSE(forPlaying.streamedFile) << c.fixture;
        }
    }
}

TEST(SoundStream, AVoiceWritesTheDecodedSamplesRepetitionAfterRepetition) {
    SoundDevice::instance();
    const auto file = fixtureFile("sweep-4s.ogg");
    const SampleBytes whole = Sound::decodeSamples(file->bytes()).samples;
    ASSERT_FALSE(whole.empty());
    // Two and a half repetitions, in the mixer's buffer size and in sizes that split a frame.
    SampleBytes expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), whole.begin(), whole.end());
    // Ends halfway through the third repetition, so the voice has to start over twice.
    expected.resize(whole.size() * 5 / 2);
    for (const std::vector<std::size_t>& pieces :
         {std::vector<std::size_t>{8192}, std::vector<std::size_t>{12, 3000 * 8, 777 * 4, 100000}}) {
        // A new voice for each list of sizes, since a voice remembers its position. A frame is 8
        // bytes, so a piece of 12 ends in the middle of one.
        StreamedVoice voice(file, whole.size());
        EXPECT_TRUE(writtenInPieces(voice, expected.size(), pieces) == expected) << pieces.size() << " sizes";
    }
}

TEST(SoundStream, WhatTheFileDoesNotGiveIsSilence) {
    SoundDevice::instance();
    const auto file = fixtureFile("sweep-4s.ogg");
    const SampleBytes whole = Sound::decodeSamples(file->bytes()).samples;
    ASSERT_FALSE(whole.empty());
    constexpr std::size_t MISSING = 4000;
    SampleBytes expected = whole;
    // The voice is promised 4000 bytes more than the file decodes to. It must fill them with zeros
    // and begin the next repetition after them, not right where the file ends.
    expected.resize(whole.size() + MISSING, 0);
    expected.insert(expected.end(), whole.begin(), whole.begin() + 8192);  // the next repetition starts again

    struct Case {
        const char* name;
        SoundFilePtr file;
        std::size_t bytesPerPlay;
        SampleBytes expected;
    };
    // Missing files, undecodable files and a repetition of zero bytes all have to give zeros over
    // the whole request, since the caller takes whatever is in the buffer.
    const std::vector<Case> cases = {
        {"promises more than it gives", file, whole.size() + MISSING, expected},
        {"no Ogg Vorbis at all", std::make_shared<const SoundFile>(std::vector<unsigned char>(3000, 0x5A)), 8192,
         SampleBytes(16384, 0)},
        {"no file", nullptr, 8192, SampleBytes(16384, 0)},
        {"nothing to play", file, 0, SampleBytes(64, 0)},
    };
    for (const Case& c : cases) {
        StreamedVoice voice(c.file, c.bytesPerPlay);
        EXPECT_TRUE(writtenInPieces(voice, c.expected.size(), {4096}) == c.expected) << c.name;
    }
}

TEST(SoundStream, TheJobGivesAStreamedSoundAsLongAsTheDecodedOne) {
    const auto file = fixtureFile("sweep-4s.ogg");
    // Sound::decode holds even a long recording whole, which makes it the reference for the
    // streamed one.
    const auto held = Sound::decode(file->bytes(), "held");
    ASSERT_TRUE(held);
    SoundDecodeJob job(file, "music");
    const auto streamed = job.take();
    ASSERT_TRUE(streamed);
    EXPECT_TRUE(streamed->streamed());
    EXPECT_FALSE(held->streamed());
    EXPECT_TRUE(streamed->samples().empty());
    EXPECT_EQ(streamed->frameCount(), held->frameCount());
    EXPECT_NEAR(streamed->lengthMs(), 4000.0, 0.05);
    // A faster copy is decoded whole, as from the held sound.
    const auto faster = streamed->withRate(2.0), heldFaster = held->withRate(2.0);
    ASSERT_TRUE(faster && heldFaster);
    EXPECT_FALSE(faster->streamed());
    EXPECT_EQ(faster->samples(), heldFaster->samples());
}

TEST(SoundStream, AStreamedSoundPlaysOnAChannelLikeAnyOther) {
    SoundDevice& device = SoundDevice::instance();
    device.holdOutput(true);
    auto file = fixtureFile("sweep-4s.ogg");
    // The file is moved into the job, so this weak pointer shows when its last owner is gone.
    const std::weak_ptr<const SoundFile> fileLeft = file;
    SoundDecodeJob job(std::move(file), "music");
    auto music = job.take();
    ASSERT_TRUE(music);
    const auto effect = Sound::decode(makeWav(0.2), "tone");
    ASSERT_TRUE(effect);

    SoundChannel looped = device.play(*music, -1, 0.5);
    ASSERT_TRUE(looped.valid());
    EXPECT_TRUE(looped.playing());
    // The mixer keeps volume in 128 steps, so a value read back may be off by up to one of them.
    EXPECT_NEAR(looped.volume(), 0.5, 1.0 / 128);
    looped.stop();
    EXPECT_FALSE(looped.playing());
    // The channel, freed, serves a held sound again.
    SoundChannel next = device.play(*effect, 0, 1.0);
    EXPECT_EQ(next.index(), looped.index());
    EXPECT_TRUE(next.playing());
    next.stop();

    // A streamed sound that goes while it plays takes its plays, their voices and its file with it.
    SoundChannel playing = device.play(*music, 2, 1.0);
    ASSERT_TRUE(playing.playing());
    EXPECT_FALSE(fileLeft.expired());
    music.reset();
    EXPECT_FALSE(playing.playing());
    // The job is still alive here, so this also shows that it kept no hold on the file after
    // take().
    EXPECT_TRUE(fileLeft.expired());
    device.holdOutput(false);
}
