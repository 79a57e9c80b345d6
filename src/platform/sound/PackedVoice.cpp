/*
 * Plays a packed sound through a channel's effect callback, unpacking just the bytes asked for and
 * remembering between calls how far the current repetition has come.
 */
#include "platform/sound/PackedVoice.hpp"

#include "platform/sound/ChannelVoice.hpp"

#include <algorithm>
#include <cstring>

namespace platform {

bool PackedVoice::attach(int channel, Samples samples) {
    return attachVoice(channel, std::make_unique<PackedVoice>(std::move(samples)));
}

void PackedVoice::write(std::uint8_t* into, std::size_t bytes) {
    const std::size_t bytesPerPlay = samples_ ? samples_->floatBytes() : 0;
    if (bytesPerPlay == 0) {
        std::memset(into, 0, bytes);
        return;
    }
    while (bytes > 0) {
        // Starts the next repetition only when more bytes are wanted. With 12 bytes a play, a
        // first request for 20 takes 12, wraps, takes 8 and leaves `written_` at 8.
        if (written_ == bytesPerPlay) written_ = 0;
        const std::size_t taken = std::min(bytes, bytesPerPlay - written_);
        samples_->unpack(written_, into, taken);
        written_ += taken;
        into += taken;
        bytes -= taken;
    }
}

}  // namespace platform
