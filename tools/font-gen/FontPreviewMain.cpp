// Draws the texts of locale files with a bitmap font, for looking at both:
// one sheet per locale file with every text at a reading size, and one sheet
// of the short labels at the size the screens show them on a 1080-pixel-wide
// display (text size 100 × 1080 / 768).
#include "CharacterSet.hpp"
#include "PreviewSheet.hpp"
#include "Utf8.hpp"

#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

const fontgen::Colour TEXT_COLOUR = fontgen::Colour::fromRgb(0xCC3300);
const fontgen::Colour LIGHT = fontgen::Colour::fromRgb(0xFFF1CF);
const fontgen::Colour LIGHTER = fontgen::Colour::fromRgb(0xFFF8E8);
const fontgen::Colour BLACK = fontgen::Colour::fromRgb(0x000000);
const fontgen::Colour WHITE = fontgen::Colour::fromRgb(0xFFFFFF);
// This comes to 140.625 px.
constexpr double SCREEN_TEXT_SIZE = 100.0 * 1080.0 / 768.0;
// Entries with these keys are drawn a second time, on the label sheet shared by the locale files.
const std::set<std::string> LABEL_KEYS{"wave", "best_time", "game_over", "your_time", "missions_text", "loading"};

struct Options {
    std::filesystem::path descriptor;
    std::filesystem::path outDir;
    std::vector<std::filesystem::path> textFiles;
};

// Walks the arguments two at a time and returns false on an unknown flag, which makes main print
// the usage. A repeated --font or --out-dir overrides the earlier one, while --texts adds up.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--font") options.descriptor = argv[i + 1];
        else if (flag == "--out-dir") options.outDir = argv[i + 1];
        else if (flag == "--texts") options.textFiles.emplace_back(argv[i + 1]);
        else return false;
    }
    // The program name plus complete pairs makes argc odd. A flag left without its value makes it
    // even; the loop skips that flag, and this test rejects the command line.
    return argc % 2 == 1 && !options.descriptor.empty() && !options.outDir.empty();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << "usage: font-preview --font FONT.fnt --out-dir DIR [--texts LOCALE.xml]...\n";
        return EXIT_FAILURE;
    }
    try {
        std::filesystem::create_directories(options.outDir);
        // Lives outside the loop because it collects labels from the whole run, whereas each
        // locale file gets a fresh sheet.
        fontgen::PreviewSheet labels(options.descriptor, 1400);
        std::set<char32_t> missing;
        for (const auto& file : options.textFiles) {
            fontgen::PreviewSheet sheet(options.descriptor, 1600);
            bool alternate = false;
            for (const fontgen::LocaleEntry& entry : fontgen::readLocaleEntries(file)) {
                sheet.addText(entry.value, 40, TEXT_COLOUR, alternate ? LIGHT : LIGHTER);
                // Switching the background on each entry shows where one text ends and the next
                // begins.
                alternate = !alternate;
                if (LABEL_KEYS.contains(entry.key)) {
                    labels.addText(entry.value, SCREEN_TEXT_SIZE, TEXT_COLOUR, LIGHT);
                    // The loading text also appears with dots, white on black, at 80 × 1080 / 768
                    // = 112.5 px.
                    if (entry.key == "loading") labels.addText(entry.value + "...", 80 * 1080.0 / 768.0, WHITE, BLACK);
                }
            }
            // The name comes from the file's stem alone, so locale files need distinct stems even
            // when they lie in different directories.
            std::filesystem::path out = options.outDir / ("preview-" + file.stem().string() + ".png");
            sheet.save(out);
            // Joining the sheets' results in a set means a character lacking in several files is
            // reported once.
            missing.insert(sheet.missing().begin(), sheet.missing().end());
            std::cout << "font-preview: " << out.string() << '\n';
        }
        labels.save(options.outDir / "preview-labels.png");
        for (char32_t c : missing) std::cerr << "font-preview: no glyph for \"" << fontgen::encodeUtf8(c) << "\"\n";
        // Missing glyphs make the run fail only after the sheets are saved, so the pictures can
        // still be looked at while a calling script sees the error.
        return missing.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::cerr << "font-preview: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
