// Renders the game's sound effects and menu music as WAV files into one folder;
// make-sounds.sh encodes them into the files the game ships.
#include <filesystem>
#include <iostream>

#include "Effects.hpp"
#include "MenuMusic.hpp"
#include "WavFile.hpp"

namespace {

// A little under −1 dBFS: lossy coding lifts some peaks by a few tenths of a decibel.
constexpr double PEAK_DB = -1.3;
// Effects are brought to one loudness (their loudest 50 ms), unless that would push the peak
// above PEAK_DB: dense sounds then end up a little below it, sparse ones a little quieter.
constexpr double LOUDNESS_DB = -8.5;
constexpr double LOUDNESS_WINDOW = 0.05;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sound-synth OUTPUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    bool written = true;
    for (const synth::EffectRecipe& recipe : synth::effectRecipes()) {
        synth::Samples samples = recipe.make();
        synth::normaliseLoudness(samples, LOUDNESS_DB, LOUDNESS_WINDOW, PEAK_DB);
        if (recipe.loops) synth::startLoopAtQuietCrossing(samples);
        written = synth::writeWav(folder / (recipe.name + ".wav"), {samples}) && written;
    }
    std::vector<synth::Samples> music = synth::menuMusic();
    synth::normalisePeak(music, PEAK_DB);
    written = synth::writeWav(folder / "MenuMusic.wav", music) && written;
    return written ? 0 : 1;
}
