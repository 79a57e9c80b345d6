// Writes the three atlas descriptors from the art catalogue, after checking that every drawing's
// file declares the catalogue's design size.
//
//   atlas-packer TEXTURES_DIR           write TEXTURES_DIR/{Menu,Common,Game}Textures.xml
//   atlas-packer --check TEXTURES_DIR   fail when a committed descriptor differs from a fresh one
//   atlas-packer --list                 print the catalogue: name, group, width, height, path

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "AtlasPacker.hpp"
#include "game/textures/ArtCatalogue.hpp"

namespace fs = std::filesystem;

namespace {

std::string shortest(double value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void listCatalogue() {
    for (const game::ArtEntry& entry : game::ArtCatalogue::all()) {
        std::cout << entry.name << '\t' << entry.group << '\t' << shortest(entry.width) << '\t'
                  << shortest(entry.height) << '\t' << entry.path() << '\n';
    }
}

// The drawing's design size as its file declares it; false (with a message) when it cannot be read
// or differs from the catalogue.
bool checkDeclaredSize(const fs::path& assetsRoot, const game::ArtEntry& entry) {
    fs::path file = assetsRoot / entry.path();
    pugi::xml_document document;
    if (!document.load_file(file.c_str())) {
        std::cerr << "atlas-packer: cannot read " << file << '\n';
        return false;
    }
    pugi::xml_node root = document.document_element();
    std::string width = root.attribute("width").value();
    std::string height = root.attribute("height").value();
    if (width != shortest(entry.width) || height != shortest(entry.height)) {
        std::cerr << "atlas-packer: " << file << " declares " << width << " x " << height << ", the catalogue says "
                  << shortest(entry.width) << " x " << shortest(entry.height) << '\n';
        return false;
    }
    return true;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int run(const fs::path& texturesDir, bool checkOnly) {
    const fs::path assetsRoot = texturesDir / "..";
    bool ok = true;
    for (game::ArtBundle bundle : game::ArtCatalogue::atlasBundles) {
        std::vector<atlaspacker::Drawing> drawings;
        for (const game::ArtEntry* entry : game::ArtCatalogue::atlasMembers(bundle)) {
            ok = checkDeclaredSize(assetsRoot, *entry) && ok;
            drawings.push_back({std::string(entry->name), entry->width, entry->height});
        }
        auto regions = atlaspacker::pack(drawings);
        fs::path descriptor = texturesDir / (std::string(game::ArtCatalogue::atlasId(bundle)) + ".xml");
        if (!regions) {
            std::cerr << "atlas-packer: the members of " << descriptor << " do not fit\n";
            ok = false;
            continue;
        }
        std::string xml = atlaspacker::descriptorXml(*regions);
        if (checkOnly) {
            if (readFile(descriptor) != xml) {
                std::cerr << "atlas-packer: " << descriptor << " is not what the catalogue gives; run atlas-packer\n";
                ok = false;
            }
        } else {
            std::ofstream(descriptor, std::ios::binary) << xml;
        }
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string first = argc > 1 ? argv[1] : "";
    if (argc == 2 && first == "--list") {
        listCatalogue();
        return 0;
    }
    if (argc == 3 && first == "--check") {
        return run(argv[2], true);
    }
    if (argc == 2 && !first.starts_with("--")) {
        return run(argv[1], false);
    }
    std::cerr << "usage: atlas-packer TEXTURES_DIR | --check TEXTURES_DIR | --list\n";
    return 2;
}
