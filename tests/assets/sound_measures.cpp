/*
 * Turns one channel of samples at RATE into levels in dB. Band levels come from a windowed FFT
 * taken frame by frame, loudness from two filters in series followed by a sliding sum of squares,
 * and the envelope from plain RMS windows. Nothing is kept between calls. Values are floored
 * before each logarithm, so silence gives a finite, very low level instead of minus infinity.
 */
#include "sound_measures.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace sound_measures {

namespace {

using Complex = std::complex<double>;

// In-place iterative radix-2 FFT; the size is a power of two.
void fft(std::vector<Complex>& x) {
    const std::size_t n = x.size();
    // Puts the input in bit-reversed order, which the passes below need. The inner loop adds one
    // to j from the top bit downwards: for n = 8, j runs 4, 2, 6, 1, 5, 3, 7. Testing i < j swaps
    // each pair once; without it a second swap would undo the first.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    // Each pass joins pairs of half-length transforms into one of the full length. The factor w
    // restarts at 1 for each block, so its rounding error grows only within a block.
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const Complex step = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(length));
        for (std::size_t start = 0; start < n; start += length) {
            Complex w = 1;
            for (std::size_t k = 0; k < length / 2; ++k) {
                const Complex even = x[start + k];
                const Complex odd = x[start + k + length / 2] * w;
                x[start + k] = even + odd;
                x[start + k + length / 2] = even - odd;
                w *= step;
            }
        }
    }
}

// A second-order filter section, transposed direct form II.
struct Section {
    // Coefficients are already divided by a0, which is why it has no field.
    double b0, b1, b2, a1, a2;
    // Memory of earlier samples: a section serves one signal, in order, from its start.
    double z1 = 0, z2 = 0;
    double run(double x) {
        const double y = b0 * x + z1;
        // Must come before the next line, as it needs the old z2.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting sections for any sample rate, from their analogue prototypes.
std::vector<double> kWeighted(const Channel& samples) {
    const double pi = std::numbers::pi;
    // The tangent prewarps the corner frequency, so that the bilinear transform leaves it in place
    // at this sample rate.
    double k = std::tan(pi * 1681.974450955533 / RATE);
    const double q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20);
    const double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    Section shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                  2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    k = std::tan(pi * 38.13547087602444 / RATE);
    const double qh = 0.5003270373238773;
    a0 = 1 + k / qh + k * k;
    // The numerator 1, -2, 1 sums to zero, so a constant offset in the samples is filtered out.
    Section highPass{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / qh + k * k) / a0};
    std::vector<double> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) out[i] = highPass.run(shelf.run(samples[i]));
    return out;
}

}  // namespace

// The floor of 1e-9 makes -180 dB the lowest result; a gain of 0.5 gives about -6 dB.
double toDb(double gain) { return 20.0 * std::log10(std::max(gain, 1e-9)); }

double peakOf(const Channel& samples) {
    double peak = 0;
    for (float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

std::vector<double> bandLevelsDb(const Channel& samples, double lowHz, double highHz) {
    std::vector<double> window(FRAME);
    double windowPower = 0;
    for (std::size_t i = 0; i < FRAME; ++i) {
        window[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / FRAME);
        windowPower += window[i] * window[i];
    }
    // Bins are 44100 / 2048 = 21.5 Hz apart, and rounding inwards keeps only those inside the
    // band: 1000 to 4000 Hz takes bins 47 to 185. highHz must not exceed RATE / 2, above which the
    // bins mirror the lower ones.
    const auto firstBin = static_cast<std::size_t>(std::ceil(lowHz * FRAME / RATE));
    const auto lastBin = static_cast<std::size_t>(std::floor(highHz * FRAME / RATE));
    std::vector<double> levels;
    std::vector<Complex> spectrum(FRAME);
    for (std::size_t start = 0; start < samples.size(); start += HOP) {
        // The whole buffer is refilled for each frame because fft overwrites it.
        for (std::size_t i = 0; i < FRAME; ++i)
            spectrum[i] = start + i < samples.size() ? samples[start + i] * window[i] : 0.0;
        fft(spectrum);
        // A full-scale sine leaves about FRAME * windowPower / 4 here, the other half of its power
        // being in the mirrored bins; hence the factor 4 below.
        double power = 0;
        for (std::size_t bin = firstBin; bin <= lastBin; ++bin) power += std::norm(spectrum[bin]);
        // Parseval over the one-sided band: a full-scale sine gives 0 dB.
        levels.push_back(10 * std::log10(std::max(4 * power / (FRAME * windowPower), 1e-18)));
    }
    return levels;
}

// Needs at least one sample, as an empty channel yields no frames.
double loudestBandLevelDb(const Channel& samples, double lowHz, double highHz) {
    const std::vector<double> levels = bandLevelsDb(samples, lowHz, highHz);
    return *std::max_element(levels.begin(), levels.end());
}

double loudestKWeightedDb(const Channel& samples, double window) {
    const std::vector<double> weighted = kWeighted(samples);
    // The window must span at least one sample; 0.1 s gives 4410. The sum gains the newest square
    // and drops the one that leaves. Dividing by the full width even for a shorter sound is what
    // pads it: a steady sound half as long reads 3 dB lower.
    const auto width = static_cast<std::size_t>(window * RATE);
    double sum = 0, loudest = 0;
    for (std::size_t i = 0; i < weighted.size(); ++i) {
        sum += weighted[i] * weighted[i];
        if (i >= width) sum -= weighted[i - width] * weighted[i - width];
        loudest = std::max(loudest, sum);
    }
    return -0.691 + 10 * std::log10(std::max(loudest / static_cast<double>(width), 1e-18));
}

std::vector<double> envelopeDb(const Channel& samples, double window) {
    const auto width = std::max<std::size_t>(1, static_cast<std::size_t>(window * RATE));
    std::vector<double> levels;
    // Windows do not overlap, and a tail shorter than one is dropped: 1000 samples at a width of
    // 441 give two levels. A sound shorter than one window gives an empty result.
    for (std::size_t start = 0; start + width <= samples.size(); start += width) {
        double sum = 0;
        for (std::size_t i = start; i < start + width; ++i) sum += samples[i] * samples[i];
        levels.push_back(toDb(std::sqrt(sum / static_cast<double>(width))));
    }
    return levels;
}

}  // namespace sound_measures
