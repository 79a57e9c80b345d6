#include "platform/sound/OutputLimiter.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// A hair under the ceiling, so that rounding in the gain's arithmetic never lifts a sample over it.
constexpr float AIM = OutputLimiter::CEILING * 0.99999f;
}  // namespace

// How the gain is found: each frame needs at most CEILING / its peak. The smallest need over
// the next `window_` frames, averaged over another `window_` frames, falls smoothly and is
// already down to every peak's need when that peak leaves the delay line. Rising, the gain eases
// back up over RELEASE_SECONDS, never faster than the average allows.
OutputLimiter::OutputLimiter(int channels, int sampleRate)
    : channels_(std::max(1, channels)),
      window_(std::max(2, static_cast<int>(std::lround(LOOKAHEAD_SECONDS * sampleRate)))),
      releaseStep_(static_cast<float>(1.0 - std::exp(-1.0 / (RELEASE_SECONDS * std::max(1, sampleRate))))),
      delayed_(static_cast<std::size_t>((window_ - 1) * channels_), 0.0f),
      minimums_(static_cast<std::size_t>(window_)),
      recentMinimums_(static_cast<std::size_t>(window_), 1.0f),
      recentSum_(window_) {}

float OutputLimiter::slidingMinimum(std::uint64_t frame, float required) {
    const std::size_t capacity = minimums_.size();
    auto at = [&](std::size_t i) -> Candidate& { return minimums_[(minimumsFirst_ + i) % capacity]; };
    while (minimumsCount_ > 0 && at(0).frame + static_cast<std::uint64_t>(window_) <= frame) {
        minimumsFirst_ = (minimumsFirst_ + 1) % capacity;
        --minimumsCount_;
    }
    while (minimumsCount_ > 0 && at(minimumsCount_ - 1).gain >= required) --minimumsCount_;
    at(minimumsCount_++) = {frame, required};
    return at(0).gain;
}

float OutputLimiter::boxAverage(float value) {
    float& oldest = recentMinimums_[frame_ % recentMinimums_.size()];
    recentSum_ += static_cast<double>(value) - oldest;
    oldest = value;
    return static_cast<float>(recentSum_ / window_);
}

void OutputLimiter::process(std::span<float> interleaved) {
    const auto channels = static_cast<std::size_t>(channels_);
    const std::size_t delay = delayed_.size() / channels;
    for (std::size_t at = 0; at + channels <= interleaved.size(); at += channels, ++frame_) {
        float peak = 0.0f;
        for (std::size_t c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(interleaved[at + c]));
        const float required = peak > CEILING ? AIM / peak : 1.0f;
        const float target = boxAverage(slidingMinimum(frame_, required));
        // Within a millionth of its target the gain takes it, so a quiet mix passes bit for bit.
        const bool settled = target < gain_ || target - gain_ < 1e-6f;
        gain_ = settled ? target : gain_ + (target - gain_) * releaseStep_;
        float* line = &delayed_[(frame_ % delay) * channels];
        for (std::size_t c = 0; c < channels; ++c) {
            const float input = interleaved[at + c];
            interleaved[at + c] = line[c] * gain_;
            line[c] = input;
        }
    }
}

}  // namespace platform
