#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace platform {

// The samples of a decoded sound file in the device's format, or why there are none.
struct DecodedSamples {
    std::vector<std::uint8_t> samples;
    std::string error;
};

// A sound decoded into the format of the sound device, ready for any number of channels at once.
class Sound {
    struct Token {};

public:
    // Decodes a whole compressed sound file (MP3, OGG or WAV). MP3 encoder delay and padding are
    // trimmed, so the sound is exactly as long as the recording. A sound that cannot be decoded
    // logs why (under `name`) and gives none.
    static std::shared_ptr<Sound> decode(std::span<const unsigned char> bytes, const std::string& name);
    // The first half of `decode`, safe on any thread once the device has been opened
    // (`SoundDevice::instance`) on the thread that plays. Ogg Vorbis is decoded without the mixer;
    // the mixer decodes every other format with the output locked, one file at a time, so that
    // only Ogg Vorbis is worth decoding on another thread (`decodesUnlocked`).
    static bool decodesUnlocked(std::span<const unsigned char> bytes);
    static DecodedSamples decodeSamples(std::span<const unsigned char> bytes);
    // The second half, on the thread that plays: the sound, or none with the reason logged.
    static std::shared_ptr<Sound> fromDecoded(DecodedSamples decoded, const std::string& name);
    // How many compressed files have been decoded in this process, successfully or not.
    static std::uint64_t decodeCount();
    // The same sound played `rate` times as fast (and so `rate` times as short); none for a rate
    // that is not above 0.
    std::shared_ptr<Sound> withRate(double rate) const;

    Sound(Token, std::vector<std::uint8_t> samples, Mix_Chunk* chunk);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    double lengthMs() const;
    std::int64_t frameCount() const;
    // Interleaved 32-bit float samples, the device's format.
    const std::vector<std::uint8_t>& samples() const { return samples_; }
    Mix_Chunk* chunk() const { return chunk_; }

private:
    static std::shared_ptr<Sound> fromSamples(std::vector<std::uint8_t> samples, const std::string& name);

    std::vector<std::uint8_t> samples_;
    Mix_Chunk* chunk_;
};

}  // namespace platform
