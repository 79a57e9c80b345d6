#pragma once

#include "platform/sound/OggDecoder.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// One play of a sound whose samples in the device's format are made as the mixer takes them:
// decoded from its compressed file, or widened from 16-bit samples. The channel plays silence
// exactly as long as the sound, so the mixer keeps its length, loops, volume and pauses as for any
// sound, and the voice writes the samples over that silence, piece by piece, on the output's
// thread. Each repetition of a loop starts the samples again from their beginning.
class StreamedVoice {
public:
    using File = std::shared_ptr<const std::vector<unsigned char>>;
    using NarrowSamples = std::shared_ptr<const std::vector<std::int16_t>>;

    // Gives the channel, before its play starts, the voice; the mixer ends the voice with the
    // play. False when the mixer refuses (`Mix_GetError` says why).
    static bool attach(int channel, std::unique_ptr<StreamedVoice> voice);

    // Decodes `file`, which decodes to `bytesPerPlay` bytes of samples.
    StreamedVoice(File file, std::size_t bytesPerPlay);
    // Widens interleaved 16-bit samples, exactly as the device's conversion does.
    explicit StreamedVoice(NarrowSamples samples);
    // The next `bytes` of the play, which go on with its next repetition once a repetition has
    // been written whole; silence where the file gives less than it promised.
    void write(std::uint8_t* into, std::size_t bytes);

private:
    static void writeChannel(int channel, void* stream, int bytes, void* voice);
    static void end(int channel, void* voice);
    void refill();

    File file_;
    NarrowSamples narrow_;
    std::size_t narrowAt_ = 0;
    std::size_t bytesPerPlay_;
    std::size_t written_ = 0;  // of the repetition that plays
    std::unique_ptr<OggVorbisReader> reader_;
    std::vector<std::uint8_t> decoded_;
    std::size_t decodedAt_ = 0;
};

}  // namespace platform
