#include "platform/sound/PackedSamples.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform {

namespace {

constexpr float STEPS_PER_UNIT = 32768.0f;

float unpacked(std::int16_t step) { return float(step) / STEPS_PER_UNIT; }

std::uint32_t bitsAt(std::span<const std::uint8_t> bytes, std::size_t index) {
    std::uint32_t bits;
    std::memcpy(&bits, bytes.data() + index * sizeof(float), sizeof bits);
    return bits;
}

// The 16-bit step that gives the sample of these bits back bit for bit; false in `exact` when
// there is none (-0 comes back as +0).
std::int16_t stepOf(std::uint32_t bits, bool& exact) {
    const float scaled = std::bit_cast<float>(bits) * STEPS_PER_UNIT;  // exact short of overflow
    const bool inRange = scaled >= -32768.0f && scaled <= 32767.0f;  // and not a NaN
    const float safe = inRange ? scaled : 0.0f;
    const auto step = static_cast<std::int32_t>(safe);
    exact = inRange && float(step) == safe && (step != 0 || bits == 0);
    return static_cast<std::int16_t>(step);
}

// One step per frame, of its first channel; false when a frame's channels differ or a step does
// not give its sample back.
bool foldedSteps(std::span<const std::uint8_t> bytes, std::size_t channels, std::vector<std::int16_t>& steps) {
    bool exact = true;
    for (std::size_t frame = 0; frame < steps.size() && exact; ++frame) {
        const std::uint32_t first = bitsAt(bytes, frame * channels);
        for (std::size_t c = 1; c < channels && exact; ++c) exact = bitsAt(bytes, frame * channels + c) == first;
        if (exact) steps[frame] = stepOf(first, exact);
    }
    return exact;
}

bool everyStep(std::span<const std::uint8_t> bytes, std::vector<std::int16_t>& steps) {
    bool exact = true;
    for (std::size_t i = 0; i < steps.size() && exact; ++i) steps[i] = stepOf(bitsAt(bytes, i), exact);
    return exact;
}

}  // namespace

std::optional<PackedSamples> PackedSamples::pack(std::span<const std::uint8_t> floatBytes, int channels) {
    const auto channelCount = static_cast<std::size_t>(std::max(channels, 1));
    if (floatBytes.size() % (channelCount * sizeof(float)) != 0) return std::nullopt;
    const std::size_t samples = floatBytes.size() / sizeof(float), frames = samples / channelCount;
    // A mono recording played on every channel, as most effects are, in one pass.
    std::vector<std::int16_t> steps(frames);
    if (foldedSteps(floatBytes, channelCount, steps))
        return PackedSamples(std::move(steps), frames, channelCount, true);
    steps.resize(samples);
    if (everyStep(floatBytes, steps)) return PackedSamples(std::move(steps), frames, channelCount, false);
    return std::nullopt;
}

float PackedSamples::sample(std::size_t index) const { return unpacked(steps_[folded_ ? index / channels_ : index]); }

void PackedSamples::unpack(std::size_t offset, std::uint8_t* into, std::size_t bytes) const {
    while (bytes > 0) {
        const float value = sample(offset / sizeof(float));
        const std::size_t within = offset % sizeof(float);
        const std::size_t taken = std::min(sizeof(float) - within, bytes);
        std::memcpy(into, reinterpret_cast<const std::uint8_t*>(&value) + within, taken);
        offset += taken;
        into += taken;
        bytes -= taken;
    }
}

std::vector<std::uint8_t> PackedSamples::floats() const {
    std::vector<std::uint8_t> bytes(floatBytes());
    unpack(0, bytes.data(), bytes.size());
    return bytes;
}

}  // namespace platform
