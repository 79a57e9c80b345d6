#pragma once

#include "platform/sound/Sound.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

class SoundDevice;

// Whether the bytes are an Ogg stream (by their first four bytes).
bool isOgg(std::span<const unsigned char> bytes);

// Decodes an Ogg Vorbis file into the device's format piece by piece, as the mixer decodes it
// (16-bit samples from the decoder, converted by SDL), but without the mixer, which holds the
// output's lock for as long as it decodes a file of this kind. Safe on any thread once the device
// is open; the bytes must outlive the reader.
class OggVorbisReader {
public:
    // None for bytes that are no Ogg Vorbis stream.
    static std::unique_ptr<OggVorbisReader> open(std::span<const unsigned char> bytes, const SoundDevice& device);
    ~OggVorbisReader();
    OggVorbisReader(const OggVorbisReader&) = delete;
    OggVorbisReader& operator=(const OggVorbisReader&) = delete;

    // Appends the next decoded piece (possibly none) to `out`; false once the stream has ended,
    // with its last samples appended, or failed (`error`).
    bool readInto(std::vector<std::uint8_t>& out);
    // Why the stream failed; empty while it has not.
    const std::string& error() const { return error_; }
    // The decoded length the stream's header promises, in bytes of the device's format.
    std::int64_t expectedBytes() const { return expectedBytes_; }

private:
    struct State;
    explicit OggVorbisReader(std::unique_ptr<State> state);
    bool fail(std::string why);

    std::unique_ptr<State> state_;
    std::string error_;
    std::int64_t expectedBytes_ = 0;
    bool ended_ = false;
};

// The whole file decoded; none for an Ogg stream of another codec. A recording whose header
// promises at least `streamFromBytes` of samples is only measured: its `samples` stay empty and
// `streamedBytes` says how many bytes it decodes to, so that it can be decoded again as it plays.
std::optional<DecodedSamples> decodeOggVorbis(std::span<const unsigned char> bytes, const SoundDevice& device,
                                              std::int64_t streamFromBytes = INT64_MAX);

}  // namespace platform
