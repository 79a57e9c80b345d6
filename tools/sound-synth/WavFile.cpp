/*
 * Writes channels of float samples as a WAV file: a header with its sizes worked out in advance,
 * then the interleaved samples. All numbers pass through one little-endian writer, so the result
 * does not depend on the machine's byte order.
 */
#include "WavFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>

namespace synth {

namespace {

void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::int16_t toPcm(float sample) {
    // Clamping first makes samples beyond full scale flatten instead of wrapping round; 0.5
    // becomes 16384.
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

bool writeWav(const std::filesystem::path& path, const std::vector<Samples>& channels) {
    if (channels.empty()) return false;
    // The first channel sets the length, so the others must be at least as long.
    const std::size_t frames = channels.front().size();
    const auto channelCount = static_cast<std::uint32_t>(channels.size());
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * channelCount * 2;

    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data header,
    // then the samples.
    putLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);  // integer PCM
    putLittleEndian(out, channelCount, 2);
    putLittleEndian(out, SAMPLE_RATE, 4);
    putLittleEndian(out, SAMPLE_RATE * channelCount * 2, 4);
    putLittleEndian(out, channelCount * 2, 2);
    putLittleEndian(out, 16, 2);
    out.write("data", 4);
    putLittleEndian(out, dataBytes, 4);
    for (std::size_t i = 0; i < frames; ++i)
        for (const Samples& channel : channels)
            putLittleEndian(out, static_cast<std::uint16_t>(toPcm(channel[i])), 2);
    if (!out) {
        std::cerr << "sound-synth: cannot write " << path << '\n';
        return false;
    }
    return true;
}

}  // namespace synth
