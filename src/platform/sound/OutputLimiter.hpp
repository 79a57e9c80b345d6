#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Keeps the sum of every playing channel under full scale. The channels are mixed in floating
// point, so a crowd of loops may add up past 1; instead of letting the device clip that, the
// limiter looks a moment ahead, brings the gain down smoothly before the peak arrives and lets it
// recover afterwards. Below the ceiling it passes the sound through untouched, only delayed.
class OutputLimiter {
public:
    // The loudest sample it lets out: −0.3 dBFS, room for a resampler's overshoot after it.
    static constexpr float CEILING = 0.966f;
    static constexpr double LOOKAHEAD_SECONDS = 0.0015;
    static constexpr double RELEASE_SECONDS = 0.08;

    OutputLimiter(int channels, int sampleRate);

    // Limits interleaved frames in place; what comes out lags what went in by `delayFrames()`.
    // Allocates nothing, so it may run on the audio thread.
    void process(std::span<float> interleaved);

    int delayFrames() const { return window_ - 1; }
    // The gain applied to the last frame let out: 1 while nothing needs limiting.
    float gain() const { return gain_; }

private:
    // The smallest of the last `window_` required gains, kept as an increasing run of candidates.
    struct Candidate {
        std::uint64_t frame;
        float gain;
    };
    float slidingMinimum(std::uint64_t frame, float required);
    float boxAverage(float value);

    int channels_;
    int window_;
    float releaseStep_;
    std::vector<float> delayed_;       // window_ − 1 frames of input, a ring
    std::vector<Candidate> minimums_;  // a ring deque of at most window_ candidates
    std::size_t minimumsFirst_ = 0, minimumsCount_ = 0;
    std::vector<float> recentMinimums_;  // the last window_ sliding minimums, a ring
    double recentSum_;
    std::uint64_t frame_ = 0;
    float gain_ = 1.0f;
};

}  // namespace platform
