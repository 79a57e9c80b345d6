/*
 * Checks that samples lying exactly on 16-bit steps are held packed in less memory and come back
 * as the same float bytes, and that anything else is left unpacked. PackedSamples does the packing
 * and unpacks any byte range, PackedVoice repeats those samples during play, and Sound chooses
 * between packed and float samples when it is made. Comparisons are on bytes, not float values, so
 * a changed sign of zero counts as a difference.
 */
#include "audio/fixtures/SoundFixtures.hpp"
#include "platform/sound/PackedSamples.hpp"
#include "platform/sound/PackedVoice.hpp"
#include "platform/sound/Sound.hpp"
#include "platform/sound/SoundDevice.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

using namespace platform;
using namespace sound_fixtures;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::vector<float>& values) {
    Bytes bytes(values.size() * sizeof(float));
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// Dividing by a power of two is exact here, so the result lies precisely on a 16-bit step.
float step(int count) { return float(count) / 32768.0f; }

}  // namespace

TEST(PackedSamples, HoldsWhatComesBackBitForBitAndNothingElse) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<float> stereo;
        std::optional<std::size_t> heldBytes;  // none: not packed
    };
    // Equal channels are held once: four stereo frames take 4 * 2 = 8 bytes instead of 32 as
    // floats. Channels that differ take two bytes each. The range is lopsided, -32768 to 32767
    // steps, so -1.0 packs while 1.0 does not.
    const std::vector<Case> cases = {
        {"mono on both channels", {step(1), step(1), step(-7), step(-7), 0, 0, step(12000), step(12000)}, 4 * 2},
        {"two channels apart", {step(1), step(2), step(-7), step(7)}, 4 * 2},
        {"the ends of the range", {-1.0f, -1.0f, step(32767), step(32767)}, 2 * 2},
        {"half a step", {step(3) + 0.5f / 32768.0f, step(3) + 0.5f / 32768.0f}, std::nullopt},
        {"a full unit, one step too loud", {1.0f, 1.0f}, std::nullopt},
        {"below the range", {-1.0f - step(1), -1.0f - step(1)}, std::nullopt},
        {"minus zero, which comes back as zero", {-0.0f, -0.0f}, std::nullopt},
        {"a tiny value", {1e-9f, 1e-9f}, std::nullopt},
        {"not a number", {nan, nan}, std::nullopt},
        {"apart, and one off the steps", {step(1), step(2), 0.3f, 0.3f}, std::nullopt},
    };
    for (const Case& c : cases) {
        const Bytes floats = bytesOf(c.stereo);
        const auto packed = PackedSamples::pack(floats, 2);
        // Fatal on a mismatch, since the checks below read the expected size, which is absent for
        // the cases that must not pack.
        ASSERT_EQ(packed.has_value(), c.heldBytes.has_value()) << c.what;
        if (!packed) continue;
        EXPECT_EQ(packed->heldBytes(), *c.heldBytes) << c.what;
        EXPECT_EQ(packed->floatBytes(), floats.size()) << c.what;
        EXPECT_EQ(packed->floats(), floats) << c.what;
    }
    // Twelve bytes are three floats, one and a half stereo frames.
    EXPECT_FALSE(PackedSamples::pack(Bytes(12, 0), 2)) << "not whole frames";
}

TEST(PackedSamples, UnpacksAnyRangeOfBytesEvenInsideASample) {
    std::vector<float> values;
    for (int i = 0; i < 50; ++i) values.insert(values.end(), {step(i * 301 - 7000), step(i * 301 - 7000)});
    const Bytes floats = bytesOf(values);
    const auto packed = PackedSamples::pack(floats, 2);
    ASSERT_TRUE(packed);
    // Offsets 1, 3 and 7 begin inside a four-byte float, and the last range takes just the final
    // three bytes.
    for (const auto& [offset, length] : std::vector<std::pair<std::size_t, std::size_t>>{
             {0, floats.size()}, {1, 2}, {3, 9}, {4, 4}, {7, 101}, {floats.size() - 3, 3}}) {
        Bytes out(length, 0xAB);
        packed->unpack(offset, out.data(), length);
        EXPECT_TRUE(std::equal(out.begin(), out.end(), floats.begin() + std::ptrdiff_t(offset)))
            << offset << " + " << length;
    }
}

TEST(PackedVoice, WritesTheFloatSamplesRepetitionAfterRepetition) {
    std::vector<float> values;
    for (int i = 0; i < 300; ++i) values.insert(values.end(), {step(i * 97 % 20000), step(i * 97 % 20000)});
    const Bytes floats = bytesOf(values);
    auto packed = PackedSamples::pack(floats, 2);
    ASSERT_TRUE(packed);
    const auto samples = std::make_shared<const PackedSamples>(std::move(*packed));
    Bytes expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), floats.begin(), floats.end());
    // Two and a half repetitions, so the voice wraps around twice and stops partway through the
    // third.
    expected.resize(floats.size() * 5 / 2);
    for (const std::vector<std::size_t>& pieces :
         {std::vector<std::size_t>{1024}, std::vector<std::size_t>{3, 8, 777, 2401}}) {
        // Each list of sizes gets a new voice that starts at the beginning. Pieces of 3, 777 and
        // 2401 bytes split samples, so the position has to be kept in bytes.
        PackedVoice voice(samples);
        Bytes written(expected.size(), 0xAB);
        for (std::size_t at = 0, i = 0; at < written.size(); ++i) {
            const std::size_t piece = std::min(pieces[i % pieces.size()], written.size() - at);
            voice.write(written.data() + at, piece);
            at += piece;
        }
        EXPECT_TRUE(written == expected) << pieces.size() << " sizes";
    }
    // Without samples the voice must still overwrite the buffer with zeros.
    PackedVoice none(nullptr);
    Bytes silence(64, 0xAB);
    none.write(silence.data(), silence.size());
    EXPECT_EQ(silence, Bytes(64, 0));
}

// The decoded sounds of 16-bit recordings are held packed and give back the floats of the decode.
TEST(SoundPacking, SixteenBitRecordingsAreHeldPackedAndGiveTheirDecodedSamples) {
    SoundDevice::instance();
    struct Case {
        const char* what;
        std::vector<unsigned char> file;
    };
    const std::vector<Case> cases = {
        {"mono wav", makeWav(0.25)},
        {"stereo wav", makeWav(0.25, 44100, 2)},
        {"mp3", readFixture("tone-250ms.mp3")},
        {"ogg", readFixture("tone-250ms.ogg")},
    };
    for (const Case& c : cases) {
        const DecodedSamples decoded = Sound::decodeSamples(c.file);
        ASSERT_TRUE(decoded.error.empty()) << c.what;
        const auto sound = Sound::decode(c.file, c.what);
        ASSERT_TRUE(sound) << c.what;
        // Packing has to be asserted on its own, because equal samples would also come from a
        // sound held as floats.
        EXPECT_TRUE(sound->packed()) << c.what;
        EXPECT_FALSE(sound->streamed()) << c.what;
        EXPECT_TRUE(sound->samples() == decoded.samples) << c.what;
        EXPECT_EQ(sound->frameCount(), std::int64_t(decoded.samples.size()) / SoundDevice::instance().bytesPerFrame())
            << c.what;
    }
}

TEST(SoundPacking, SamplesBetweenTheStepsStayFloats) {
    const auto sound = Sound::decode(makeWav(0.25), "tone");
    ASSERT_TRUE(sound && sound->packed());
    // Half way between two samples of the recording, as a rate of 1.5 lands every other frame.
    const auto faster = sound->withRate(1.5);
    ASSERT_TRUE(faster);
    EXPECT_FALSE(faster->packed());
    EXPECT_NEAR(faster->lengthMs(), 250.0 / 1.5, 0.1);
}
