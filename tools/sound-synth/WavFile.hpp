#pragma once

#include <filesystem>
#include <vector>

#include "Dsp.hpp"

namespace synth {

// Writes 16-bit PCM WAV at SAMPLE_RATE; one buffer per channel, all of one length.
// Returns false (after a message on standard error) when the file cannot be written.
bool writeWav(const std::filesystem::path& path, const std::vector<Samples>& channels);

}  // namespace synth
