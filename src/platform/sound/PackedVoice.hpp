#pragma once

#include "platform/sound/PackedSamples.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

// One play of a sound held packed: the channel plays silence exactly as long as the sound, and
// the voice writes the sound's float samples over it, repetition after repetition, so that the
// mixer takes the very samples it would take from the sound held as floats.
class PackedVoice {
public:
    using Samples = std::shared_ptr<const PackedSamples>;

    // False when the mixer refuses (`Mix_GetError` says why).
    static bool attach(int channel, Samples samples);

    explicit PackedVoice(Samples samples) : samples_(std::move(samples)) {}
    // The next `bytes` of the play, which go on with its next repetition once one has been
    // written whole.
    void write(std::uint8_t* into, std::size_t bytes);

private:
    Samples samples_;
    std::size_t written_ = 0;  // of the repetition that plays
};

}  // namespace platform
