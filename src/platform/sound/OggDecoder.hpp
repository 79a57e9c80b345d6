#pragma once

#include "platform/sound/Sound.hpp"

#include <optional>
#include <span>

namespace platform {

class SoundDevice;

// Whether the bytes are an Ogg stream (by their first four bytes).
bool isOgg(std::span<const unsigned char> bytes);

// Decodes an Ogg Vorbis file into the device's format as the mixer decodes it (16-bit samples
// from the decoder, converted by SDL), but without the mixer, which holds the output's lock for
// as long as it decodes a file of this kind: so a decode on another thread stalls neither the
// output nor the thread that plays. Safe on any thread once the device is open. None for an Ogg
// stream of another codec.
std::optional<DecodedSamples> decodeOggVorbis(std::span<const unsigned char> bytes, const SoundDevice& device);

}  // namespace platform
