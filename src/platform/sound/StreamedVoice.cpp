/*
 * Fills a channel's buffers with samples decoded from an Ogg Vorbis file while it plays. `write`
 * copies out of a buffer that `refill` renews through the reader, and the count of bytes written
 * in the current repetition decides when the file starts over.
 */
#include "platform/sound/StreamedVoice.hpp"

#include "platform/sound/ChannelVoice.hpp"
#include "platform/sound/SoundDevice.hpp"

#include <algorithm>
#include <cstring>

namespace platform {

bool StreamedVoice::attach(int channel, File file, std::size_t bytesPerPlay) {
    auto voice = std::make_unique<StreamedVoice>(std::move(file), bytesPerPlay);
    return attachVoice(channel, std::move(voice));
}

StreamedVoice::StreamedVoice(File file, std::size_t bytesPerPlay) : file_(std::move(file)), bytesPerPlay_(bytesPerPlay) {}

void StreamedVoice::write(std::uint8_t* into, std::size_t bytes) {
    // Without this, a length of 0 would keep `room` at 0 and the loop below would never end.
    if (bytesPerPlay_ == 0) {
        std::memset(into, 0, bytes);
        return;
    }
    while (bytes > 0) {
        if (written_ == bytesPerPlay_) {
            // The next repetition: decoded afresh, so every one sounds as the first.
            written_ = 0;
            reader_.reset();
            decoded_.clear();
            decodedAt_ = 0;
        }
        if (decodedAt_ == decoded_.size()) refill();
        // Stops at the repetition's end: with 1000 bytes per play, 900 written and 400 asked for,
        // this pass fills at most 100.
        const std::size_t room = std::min(bytes, bytesPerPlay_ - written_);
        const std::size_t taken = std::min(room, decoded_.size() - decodedAt_);
        if (taken > 0) std::memcpy(into, decoded_.data() + decodedAt_, taken);
        // Past what the file gives, the rest of the repetition is silent.
        const std::size_t filled = taken > 0 ? taken : room;
        if (taken == 0) std::memset(into, 0, filled);
        decodedAt_ += taken;
        written_ += filled;
        into += filled;
        bytes -= filled;
    }
}

void StreamedVoice::refill() {
    decoded_.clear();
    decodedAt_ = 0;
    if (!reader_ && file_) reader_ = OggVorbisReader::open(file_->bytes(), SoundDevice::instance());
    if (!reader_) return;
    while (decoded_.empty() && reader_->readInto(decoded_)) {
    }
}

}  // namespace platform
