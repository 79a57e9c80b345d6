// Renders the game's sound effects and menu music as WAV files into one folder;
// make-sounds.sh encodes them into the files the game ships.
#include <filesystem>
#include <iostream>

#include "Effects.hpp"
#include "MenuMusic.hpp"
#include "WavFile.hpp"

namespace {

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
        synth::normaliseLoudness(samples, recipe.level.loudnessDb, LOUDNESS_WINDOW, recipe.level.peakDb);
        if (recipe.loops) synth::startLoopAtQuietCrossing(samples);
        written = synth::writeWav(folder / (recipe.name + ".wav"), {samples}) && written;
    }
    std::vector<synth::Samples> music = synth::menuMusic();
    synth::normalisePeak(music, synth::FOREGROUND.peakDb);
    written = synth::writeWav(folder / "MenuMusic.wav", music) && written;
    return written ? 0 : 1;
}
