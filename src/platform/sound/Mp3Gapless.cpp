/*
 * Finds which part of a decoded MP3 is the recording and which part is silence added by the
 * encoder and the decoder. Reading the file's first frame comes first: any ID3v2 tag is skipped,
 * the frame header gives the place of the Info/Xing block, and the flags there say how far on the
 * encoder's tag lies. A missing piece ends the reading with no result. The numbers found are in
 * samples at the file's own rate, so the second step scales them to the output rate before it
 * compares them with the decoded length.
 */
#include "platform/sound/Mp3Gapless.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Every MP3 decoder's own delay: the synthesis filter bank's latency.
constexpr int DECODER_DELAY = 529;
constexpr std::size_t ID3_HEADER_SIZE = 10;
// Reaches just past the delay and padding, which fill the three bytes from 21 on.
constexpr std::size_t LAME_TAG_SIZE = 24;

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// An ID3v2 tag may come before the first frame; its size is "syncsafe" (7 bits a byte).
std::size_t id3TagSize(std::span<const unsigned char> bytes) {
    if (bytes.size() < ID3_HEADER_SIZE || std::memcmp(bytes.data(), "ID3", 3) != 0) return 0;
    std::size_t size = 0;
    // Size bytes 00 00 02 01 give (2 << 7) | 1 = 257.
    for (int i = 6; i < 10; ++i) size = (size << 7) | (bytes[i] & 0x7F);
    const bool hasFooter = (bytes[5] & 0x10) != 0;
    return ID3_HEADER_SIZE + size + (hasFooter ? ID3_HEADER_SIZE : 0);
}

// The table holds the MPEG-1 rates; version bits 2 halve them and 0 quarters them, so index 1 with
// version bits 2 gives 24000. A result of 0 means a reserved value.
int sampleRateOf(int versionBits, int rateIndex) {
    static constexpr std::array<int, 3> MPEG1 = {44100, 48000, 32000};
    if (rateIndex > 2) return 0;
    switch (versionBits) {
        case 3: return MPEG1[rateIndex];
        case 2: return MPEG1[rateIndex] / 2;
        case 0: return MPEG1[rateIndex] / 4;
        default: return 0;
    }
}

bool startsWithAny(const unsigned char* p, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [p](const char* w) { return std::memcmp(p, w, 4) == 0; });
}

}  // namespace

// 100 frames of 1152 samples, less a delay of 576 and a padding of 1104, leave 113520. A tag that
// claims more silence than there are samples gives 0, not a negative length.
std::int64_t Mp3EncoderInfo::recordedSamples() const {
    return std::max<std::int64_t>(0, frameCount * samplesPerFrame - encoderDelay - encoderPadding);
}

std::optional<Mp3EncoderInfo> readMp3EncoderInfo(std::span<const unsigned char> bytes) {
    const std::size_t start = id3TagSize(bytes);
    if (start + 4 > bytes.size()) return std::nullopt;
    const unsigned char* header = bytes.data() + start;
    if (header[0] != 0xFF || (header[1] & 0xE0) != 0xE0) return std::nullopt;
    const int versionBits = (header[1] >> 3) & 3;
    const int layerBits = (header[1] >> 1) & 3;
    if (versionBits == 1 || layerBits != 1) return std::nullopt;  // reserved version, or not layer III

    Mp3EncoderInfo info;
    info.sampleRate = sampleRateOf(versionBits, (header[2] >> 2) & 3);
    if (info.sampleRate == 0) return std::nullopt;
    const bool mpeg1 = versionBits == 3;
    const bool mono = ((header[3] >> 6) & 3) == 3;
    info.samplesPerFrame = mpeg1 ? 1152 : 576;
    const std::size_t sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);

    // The Info/Xing block follows the 4-byte header and the side information, whose size depends
    // on the version and on mono.
    std::size_t at = start + 4 + sideInfo;
    if (at + 8 > bytes.size() || !startsWithAny(bytes.data() + at, {"Xing", "Info"})) return std::nullopt;
    const std::uint32_t flags = bigEndian32(bytes.data() + at + 4);
    at += 8;
    if ((flags & 1) == 0 || at + 4 > bytes.size()) return std::nullopt;  // no frame count
    info.frameCount = bigEndian32(bytes.data() + at);
    at += 4;
    if (flags & 2) at += 4;    // byte count
    if (flags & 4) at += 100;  // seek table
    if (flags & 8) at += 4;    // quality
    if (at + LAME_TAG_SIZE > bytes.size() || !startsWithAny(bytes.data() + at, {"LAME", "Lavf", "Lavc"}))
        return std::nullopt;
    const unsigned char* gap = bytes.data() + at + 21;
    // Two 12-bit numbers share three bytes: 24 04 50 (hex) gives a delay of 0x240 = 576 and a
    // padding of 0x450 = 1104.
    info.encoderDelay = (gap[0] << 4) | (gap[1] >> 4);
    info.encoderPadding = ((gap[1] & 0x0F) << 8) | gap[2];
    return info;
}

SampleRange recordedRange(const Mp3EncoderInfo& info, std::int64_t decodedFrames, int outputRate) {
    const double ratio = info.sampleRate > 0 ? double(outputRate) / info.sampleRate : 1.0;
    auto scaled = [ratio](double samples) { return std::int64_t(std::llround(samples * ratio)); };
    const std::int64_t expected = scaled(double(info.recordedSamples()));
    if (decodedFrames <= expected) return {0, decodedFrames};

    const std::int64_t excess = decodedFrames - expected;
    // The decoder's latency shifts the recording later, so it adds to the leading silence and eats
    // into the trailing. Delay 576 and padding 1104 give 1105 and 575. At equal rates the test
    // below then splits at 1680 + 576 = 2256 frames of excess, midway between no Info frame (1680)
    // and one (2832).
    const int leading = info.encoderDelay + DECODER_DELAY;
    const int trailing = std::max(0, info.encoderPadding - DECODER_DELAY);
    std::int64_t first = scaled(leading);
    // A decoder that also hands out the Info frame gives one frame of silence more, up front.
    if (excess >= scaled(leading + trailing + info.samplesPerFrame / 2.0)) first += scaled(info.samplesPerFrame);
    // Keeps first + expected within the decoded frames when less silence arrived than the tag
    // promises.
    first = std::min(first, excess);
    return {first, expected};
}

}  // namespace platform
