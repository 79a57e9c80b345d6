/*
 * Decodes a sound file through the platform's sound code and splits the interleaved samples into
 * two channels, which can be averaged into one.
 */
#include "shipped_sounds.hpp"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/sound/Sound.hpp"
#include "platform/sound/SoundDevice.hpp"

namespace assets_test {

sound_measures::Channel ShippedSound::mono() const {
    sound_measures::Channel out(left.size());
    // Halving keeps the mix within the range of its inputs: 1.0 and 0.5 give 0.75.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = 0.5f * (left[i] + right[i]);
    return out;
}

std::optional<ShippedSound> decodeShipped(const std::string& file) {
    const std::filesystem::path path = std::filesystem::path(WAXMOOR_ASSETS_DIR) / "sounds" / file;
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto sound = platform::Sound::decode(bytes, file);
    // The loop below takes samples in pairs, so any other channel count would mix up left and
    // right.
    if (!sound || platform::SoundDevice::instance().outputChannels() != 2) return std::nullopt;
    std::vector<float> samples(sound->samples().size() / sizeof(float));
    std::memcpy(samples.data(), sound->samples().data(), samples.size() * sizeof(float));
    ShippedSound decoded;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        decoded.left.push_back(samples[i]);
        decoded.right.push_back(samples[i + 1]);
    }
    return decoded;
}

}  // namespace assets_test
