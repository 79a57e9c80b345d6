#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// Interleaved 32-bit float samples held as 16-bit steps, in one channel when every frame's
// channels are equal, and given back as the very same floats. A 16-bit recording decodes to such
// samples: held this way, a mono effect takes a quarter of its float size.
class PackedSamples {
public:
    // None when some sample would not come back bit for bit.
    static std::optional<PackedSamples> pack(std::span<const std::uint8_t> floatBytes, int channels);

    // The size of the float samples, in bytes.
    std::size_t floatBytes() const { return frames_ * channels_ * sizeof(float); }
    // What this holds, in bytes.
    std::size_t heldBytes() const { return steps_.size() * sizeof(std::int16_t); }
    // The float bytes from `offset` on, `bytes` of them, which may start or end inside a sample.
    void unpack(std::size_t offset, std::uint8_t* into, std::size_t bytes) const;
    std::vector<std::uint8_t> floats() const;

private:
    PackedSamples(std::vector<std::int16_t> steps, std::size_t frames, std::size_t channels, bool folded)
        : steps_(std::move(steps)), frames_(frames), channels_(channels), folded_(folded) {}
    float sample(std::size_t index) const;

    std::vector<std::int16_t> steps_;
    std::size_t frames_;
    std::size_t channels_;
    bool folded_;  // one step per frame, for every channel
};

}  // namespace platform
