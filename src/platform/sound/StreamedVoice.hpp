#pragma once

#include "platform/sound/OggDecoder.hpp"
#include "platform/sound/SoundFile.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// One play of a streamed sound: its file decoded as the mixer takes the samples. The channel
// plays silence exactly as long as the sound, so the mixer keeps its length, loops, volume and
// pauses as for any sound, and the voice writes the decoded samples over that silence, piece by
// piece, on the output's thread. Each repetition of a loop decodes the file from its beginning.
class StreamedVoice {
public:
    using File = SoundFilePtr;

    // Gives the channel, before its play starts, a voice for `file`, which decodes to `bytesPerPlay`
    // bytes of samples; the mixer ends the voice with the play. False when the mixer refuses
    // (`Mix_GetError` says why).
    static bool attach(int channel, File file, std::size_t bytesPerPlay);

    StreamedVoice(File file, std::size_t bytesPerPlay);
    // The next `bytes` of the play, which go on with its next repetition once a repetition has
    // been written whole; silence where the file gives less than it promised.
    void write(std::uint8_t* into, std::size_t bytes);

private:
    void refill();

    File file_;
    std::size_t bytesPerPlay_;
    std::size_t written_ = 0;  // of the repetition that plays
    std::unique_ptr<OggVorbisReader> reader_;
    std::vector<std::uint8_t> decoded_;
    std::size_t decodedAt_ = 0;
};

}  // namespace platform
