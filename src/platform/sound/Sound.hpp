#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace platform {

// A sound decoded into the format of the sound device, ready for any number of channels at once.
class Sound {
    struct Token {};

public:
    // Decodes a whole compressed sound file (MP3, OGG or WAV). MP3 encoder delay and padding are
    // trimmed, so the sound is exactly as long as the recording. A sound that cannot be decoded
    // logs why (under `name`) and gives none.
    static std::shared_ptr<Sound> decode(std::span<const unsigned char> bytes, const std::string& name);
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
