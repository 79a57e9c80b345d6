#pragma once

#include <filesystem>
#include <vector>

#include "game/textures/ArtCatalogue.hpp"

// The catalogue's drawings as the art tests walk them.
namespace art_entries {

inline std::filesystem::path fileOf(const game::ArtEntry& entry) {
    return std::filesystem::path(WAXMOOR_ASSETS_DIR) / entry.path();
}

inline std::vector<const game::ArtEntry*> everyDrawing() {
    std::vector<const game::ArtEntry*> entries;
    for (const game::ArtEntry& entry : game::ArtCatalogue::all()) entries.push_back(&entry);
    return entries;
}

}  // namespace art_entries
