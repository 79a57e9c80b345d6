// Renders a font file into the bitmap font of the game: one PNG page and a
// BMFont text descriptor, covering the standard characters and every
// character of the given locale files.
#include "CharacterSet.hpp"
#include "FontBuilder.hpp"
#include "FontRasterizer.hpp"
#include "PageImage.hpp"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The sizes are in pixels. fontFile, face and outDir have no usable default, and parseOptions
// refuses to return without them.
struct Options {
    std::filesystem::path fontFile;
    std::filesystem::path outDir;
    std::string face;
    int size = 176;
    int padding = 2;
    int spacing = 2;
    int maxPageSide = 2048;
    std::vector<std::filesystem::path> textFiles;
    std::vector<std::pair<char32_t, std::string>> alternates;
};

// "U+0438=uni0438.ss01": the character's code point and the glyph to draw it with.
std::pair<char32_t, std::string> parseAlternate(const std::string& text) {
    std::size_t equals = text.find('=');
    // Refuses a missing prefix, a missing equals sign and an empty glyph name.
    if (text.rfind("U+", 0) != 0 || equals == std::string::npos || equals + 1 == text.size()) {
        throw std::invalid_argument("--alternate wants U+XXXX=glyphname, not " + text);
    }
    // In "U+0438=uni0438.ss01" the equals sign is at 6, so the four characters from 2 are read as
    // hexadecimal and the name starts at 7. std::stoul throws when it finds no digits, and main
    // reports that like other option errors.
    return {char32_t(std::stoul(text.substr(2, equals - 2), nullptr, 16)), text.substr(equals + 1)};
}

void usage() {
    std::cerr << "usage: font-gen --font FILE --face NAME --out-dir DIR [--size PX] [--padding PX]\n"
                 "                [--spacing PX] [--max-page PX] [--texts LOCALE.xml]...\n"
                 "                [--alternate U+XXXX=GLYPHNAME]...\n";
}

// Options come as flag and value pairs. A repeated --texts or --alternate adds to its list, while
// for the other flags the last value wins.
Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // This comes before the flag is looked up, so an unknown flag at the very end is reported
        // as lacking a value.
        if (i + 1 >= argc) throw std::invalid_argument("missing value after " + flag);
        std::string value = argv[++i];
        if (flag == "--font") options.fontFile = value;
        else if (flag == "--face") options.face = value;
        else if (flag == "--out-dir") options.outDir = value;
        else if (flag == "--size") options.size = std::stoi(value);
        else if (flag == "--padding") options.padding = std::stoi(value);
        else if (flag == "--spacing") options.spacing = std::stoi(value);
        else if (flag == "--max-page") options.maxPageSide = std::stoi(value);
        else if (flag == "--texts") options.textFiles.emplace_back(value);
        else if (flag == "--alternate") options.alternates.push_back(parseAlternate(value));
        else throw std::invalid_argument("unknown option " + flag);
    }
    if (options.fontFile.empty() || options.face.empty() || options.outDir.empty()) {
        throw std::invalid_argument("--font, --face and --out-dir are needed");
    }
    return options;
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    // Binary mode keeps the line ends as formatBmFont made them on Windows too.
    std::ofstream out(file, std::ios::binary);
    out << text;
    // A stream that failed to open stays failed through the write, so this test also covers a bad
    // path.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    // Parsing has its own try block so that the usage text follows option mistakes but not font or
    // file errors.
    try {
        options = parseOptions(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "font-gen: " << error.what() << '\n';
        usage();
        return EXIT_FAILURE;
    }
    try {
        std::set<char32_t> characters = fontgen::standardCharacters();
        for (const auto& file : options.textFiles) {
            // Characters already in the set stay behind in the temporary one, so overlapping
            // locale files do no harm.
            characters.merge(fontgen::charactersOf(fontgen::readLocaleValues(file)));
        }
        fontgen::FontRasterizer rasterizer(options.fontFile, options.size);
        // This has to happen before buildFont, because render looks up the alternates as it draws.
        // A second alternate for the same character replaces the first.
        for (const auto& [codePoint, glyphName] : options.alternates) rasterizer.useGlyph(codePoint, glyphName);
        // The page name is put together once and then used for both the descriptor and the PNG
        // path, so the two agree.
        fontgen::FontLayout layout{options.face, options.face + ".png", options.padding, options.spacing,
                                   options.maxPageSide};
        // The font is built before the output directory is touched, so a missing glyph or an
        // overfull page leaves earlier output as it was.
        fontgen::BuiltFont font = fontgen::buildFont(rasterizer, characters, layout);
        std::filesystem::create_directories(options.outDir);
        fontgen::writePagePng(font.page, options.outDir / layout.pageFile);
        writeText(options.outDir / (options.face + ".fnt"), fontgen::formatBmFont(font.descriptor));
        std::cout << "font-gen: " << rasterizer.familyName() << " at " << options.size << " px as \"" << options.face
                  << "\": " << font.descriptor.chars.size() << " characters, " << font.descriptor.kernings.size()
                  << " kerning pairs, page " << font.page.width << " x " << font.page.height << '\n';
    } catch (const std::exception& error) {
        std::cerr << "font-gen: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
