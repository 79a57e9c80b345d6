/*
 * Feeds synthetic interleaved stereo tones at 44100 Hz to OutputLimiter, which rewrites each
 * buffer in place, and checks the result against the input. Output frame i answers to input frame
 * i minus delayFrames(), so the comparisons shift by that many frames. The limiter carries its
 * state from one process call to the next, so each test builds a new one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <span>
#include <vector>

#include "platform/sound/OutputLimiter.hpp"

using platform::OutputLimiter;

namespace {

// The device's limiter, on signals whose right answer is known.
class OutputLimiterTest : public testing::Test {
protected:
    // Frame i sits at indices 2i and 2i + 1. The phase starts at zero on each call, so a tone of
    // whole cycles joins the next one smoothly: 8820 frames at 1000 Hz are exactly 200 cycles.
    static std::vector<float> tone(std::size_t frames, double amplitude, double hz = 1000) {
        std::vector<float> stereo(2 * frames);
        for (std::size_t i = 0; i < frames; ++i) {
            const auto s = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / 44100));
            stereo[2 * i] = stereo[2 * i + 1] = s;
        }
        return stereo;
    }
    static void append(std::vector<float>& to, const std::vector<float>& more) { to.insert(to.end(), more.begin(), more.end()); }
    // The range counts frames, leaves out toFrame itself and covers both channels; toFrame must
    // not pass stereo.size() / 2.
    static double peakBetween(const std::vector<float>& stereo, std::size_t fromFrame, std::size_t toFrame) {
        double peak = 0;
        for (std::size_t i = 2 * fromFrame; i < 2 * toFrame; ++i) peak = std::max(peak, double(std::fabs(stereo[i])));
        return peak;
    }
};

TEST_F(OutputLimiterTest, PassesASoundUnderTheCeilingBitForBitOnlyDelayed) {
    OutputLimiter limiter(2, 44100);
    std::vector<float> in = tone(5000, 0.9);
    std::vector<float> out = in;
    limiter.process(out);
    const auto delay = static_cast<std::size_t>(limiter.delayFrames());
    ASSERT_GT(delay, 0u);
    // The delay counts frames, hence twice as many samples of leading silence.
    for (std::size_t i = 0; i < 2 * delay; ++i) EXPECT_EQ(out[i], 0.0f);
    for (std::size_t i = 2 * delay; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - 2 * delay]) << i;
    EXPECT_EQ(limiter.gain(), 1.0f);
}

TEST_F(OutputLimiterTest, HoldsABurstThreeTimesFullScaleUnderTheCeilingAndRecoversAfter) {
    OutputLimiter limiter(2, 44100);
    std::vector<float> signal = tone(8820, 0.5);
    // The burst fills input frames 8820 to 17640 and leaves the limiter later by the delay. The
    // second check below therefore starts at 8820 + delay, plus 2000 frames (45 ms) for the gain
    // to settle.
    append(signal, tone(8820, 3.0));
    append(signal, tone(44100, 0.5));
    limiter.process(signal);
    const std::size_t delay = static_cast<std::size_t>(limiter.delayFrames());
    EXPECT_LE(peakBetween(signal, 0, signal.size() / 2), OutputLimiter::CEILING);
    // Brought down to the ceiling, not further: the burst stays as loud as it may be.
    EXPECT_GT(peakBetween(signal, 8820 + delay + 2000, 17640), 0.95 * OutputLimiter::CEILING);
    // Half a second after the burst the quiet tone passes at its own level again.
    EXPECT_NEAR(peakBetween(signal, 17640 + 22050, 17640 + 44100), 0.5, 0.005);
}

TEST_F(OutputLimiterTest, GivesTheSameOutputWhateverTheBufferSizes) {
    std::vector<float> signal = tone(3000, 0.4);
    append(signal, tone(3000, 2.5, 440));
    append(signal, tone(3000, 0.4));
    std::vector<float> whole = signal;
    OutputLimiter(2, 44100).process(whole);
    OutputLimiter pieces(2, 44100);
    constexpr std::size_t SIZES[] = {7, 1, 1024, 333, 64, 2048, 5};
    const std::size_t frames = signal.size() / 2;
    // The step reads SIZES with the same k as the body did and only then moves on, so buffers
    // start at frames 0, 7, 8, 1032 and so forth. The last one is cut to the frames left.
    for (std::size_t at = 0, k = 0; at < frames; at += SIZES[k++ % std::size(SIZES)]) {
        const std::size_t count = std::min(SIZES[k % std::size(SIZES)], frames - at);
        pieces.process(std::span<float>(signal.data() + 2 * at, 2 * count));
    }
    // Equality is exact: the gain may not depend on where a buffer ends, even by a rounding step.
    EXPECT_EQ(signal, whole);
}

TEST_F(OutputLimiterTest, TurnsBothChannelsDownAlikeSoTheSoundDoesNotShift) {
    OutputLimiter limiter(2, 44100);
    std::vector<float> input = tone(4000, 2.0);
    for (std::size_t i = 0; i < 4000; ++i) input[2 * i + 1] = 0.25f;  // a steady right channel
    std::vector<float> output = input;
    limiter.process(output);
    const auto delay = static_cast<std::size_t>(limiter.delayFrames());
    int compared = 0;
    for (std::size_t i = delay + 200; i < 4000; ++i) {
        const float left = input[2 * (i - delay)];
        if (std::fabs(left) < 0.5f) continue;  // near a zero crossing the ratio says little
        // Each side divides output by input, which gives that channel's gain: a right sample of
        // 0.125 means 0.125 / 0.25 = 0.5, and the left must show the same.
        EXPECT_NEAR(output[2 * i + 1] / 0.25f, output[2 * i] / left, 1e-4) << "frame " << i;
        ++compared;
    }
    // Keeps the test from passing with nearly every frame skipped.
    EXPECT_GT(compared, 1000);
}

}  // namespace
