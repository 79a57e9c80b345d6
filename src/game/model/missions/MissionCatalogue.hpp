#pragma once

#include <span>
#include <string>

namespace game {

// One group of the catalogue: its record key and its grades, lowest first.
struct MissionGrade {
    double threshold;
    const char* keyStem;  // "_title", "_description" and "_completed_text" make the locale keys
};

struct MissionGroupEntry {
    const char* type;  // a MissionType key
    std::span<const MissionGrade> grades;
};

// The fifty missions in their eight groups, in the order the registry holds them. A mission's
// place in its group is its index in the stored record, so this order never changes.
std::span<const MissionGroupEntry> missionCatalogue();

inline std::string missionPlaceholder(const char* keyStem, const char* ending) {
    return std::string("${") + keyStem + ending + "}";
}

}  // namespace game
