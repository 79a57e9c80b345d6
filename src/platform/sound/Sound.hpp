#pragma once

#include "platform/sound/SoundFile.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace platform {

// The samples of a decoded sound file in the device's format, or why there are none. A recording
// too long to keep decoded is measured instead: `streamedBytes` is how many bytes of samples it
// decodes to, `streamedFile` the file it is decoded from again as it plays, and `samples` is empty.
struct DecodedSamples {
    std::vector<std::uint8_t> samples;
    std::string error;
    std::int64_t streamedBytes = 0;
    SoundFilePtr streamedFile = nullptr;
};

// A sound in the format of the sound device, ready for any number of channels at once: held
// decoded, as floats or, where that gives back the same floats, packed (`PackedSamples`), or, for
// a long recording (a music), streamed: decoded again as each play goes, from the compressed file
// it holds.
class Sound {
    struct Token {};
    struct Voiced;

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
    // As `decodeSamples`, but an Ogg Vorbis recording of at least STREAMED_FROM_BYTES of samples
    // is measured rather than kept, and its sound streamed.
    static constexpr std::int64_t STREAMED_FROM_BYTES = 1 << 20;
    static DecodedSamples decodeForPlaying(SoundFilePtr file);
    // The second half, on the thread that plays: the sound, or none with the reason logged.
    static std::shared_ptr<Sound> fromDecoded(DecodedSamples decoded, const std::string& name);
    // How many compressed files have been decoded in this process, successfully or not.
    static std::uint64_t decodeCount();
    // The same sound played `rate` times as fast (and so `rate` times as short); none for a rate
    // that is not above 0.
    std::shared_ptr<Sound> withRate(double rate) const;

    Sound(Token, std::vector<std::uint8_t> samples, std::unique_ptr<Voiced> voiced, Mix_Chunk* chunk);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    double lengthMs() const;
    std::int64_t frameCount() const { return frames_; }
    bool streamed() const;
    bool packed() const;
    // Interleaved 32-bit float samples, the device's format; none for a streamed sound.
    std::vector<std::uint8_t> samples() const;
    // What a channel plays: the float samples, or silence of the same length that a voice writes
    // the sound over.
    Mix_Chunk* chunk() const { return chunk_; }
    // Readies a channel, before the sound starts on it: a sound packed or streamed gives it the
    // voice that writes its samples as the channel plays. False (with the mixer's reason) when
    // that fails.
    bool prepareChannel(int channel) const;

private:
    // What `decodeSamples` and `decodeForPlaying` share: an Ogg Vorbis recording of at least
    // `streamFromBytes` of samples is only measured.
    static DecodedSamples decodeSamples(std::span<const unsigned char> bytes, std::int64_t streamFromBytes);
    static std::shared_ptr<Sound> fromSamples(std::vector<std::uint8_t> samples, const std::string& name);
    static std::shared_ptr<Sound> streamedFrom(SoundFilePtr file, std::int64_t bytes, const std::string& name);
    static std::shared_ptr<Sound> voicedFrom(std::unique_ptr<Voiced> voiced, const std::string& name);

    std::vector<std::uint8_t> samples_;
    std::unique_ptr<Voiced> voiced_;
    Mix_Chunk* chunk_;
    std::int64_t frames_ = 0;
};

}  // namespace platform
