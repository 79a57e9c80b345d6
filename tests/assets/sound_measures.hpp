#pragma once

#include <cstddef>
#include <vector>

// Measures of the shipped sounds, written for these tests alone (never the synthesiser's own
// code), so that a fault in the synthesiser cannot hide itself: its own filters, its own FFT.
namespace sound_measures {

constexpr int RATE = 44100;

using Channel = std::vector<float>;

double toDb(double gain);
double peakOf(const Channel& samples);

// Power in a band of frequencies, in dB relative to a full-scale sine filling the band, over
// Hann-windowed frames of FRAME samples, one every HOP samples; a frame running past the end is
// padded with silence.
constexpr std::size_t FRAME = 2048;  // 46 ms
constexpr std::size_t HOP = 512;
std::vector<double> bandLevelsDb(const Channel& samples, double lowHz, double highHz);
double loudestBandLevelDb(const Channel& samples, double lowHz, double highHz);

// Loudness as the ear weighs it: K-weighted (the broadcast loudness meters' two filters: a
// shelf that lifts the presence band, a high pass that drops the rumble), as the mean square of
// the loudest `window` seconds, in LUFS-like dB. A sound shorter than the window counts as padded
// with silence, as the ear hears a very short sound quieter.
double loudestKWeightedDb(const Channel& samples, double window);

// RMS of consecutive windows of `window` seconds, in dB.
std::vector<double> envelopeDb(const Channel& samples, double window);

}  // namespace sound_measures
