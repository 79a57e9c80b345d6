#pragma once

#include <optional>
#include <string>

#include "sound_measures.hpp"

namespace assets_test {

// A shipped sound as the game hears it: decoded by the platform (MP3 delay and padding trimmed)
// into the sound device's float stereo.
struct ShippedSound {
    sound_measures::Channel left, right;
    // Left and right are mixed down for the measures of loudness and spectrum.
    sound_measures::Channel mono() const;
    std::size_t frames() const { return left.size(); }
};

// none when the file is missing or does not decode.
std::optional<ShippedSound> decodeShipped(const std::string& file);

}  // namespace assets_test
