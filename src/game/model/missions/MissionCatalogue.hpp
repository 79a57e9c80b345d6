#pragma once

#include <memory>
#include <span>
#include <string>

namespace game {

class GameMissions;
class MissionBase;

// One group of the catalogue: its record key and its grades, lowest first.
struct MissionGrade {
    double threshold;
    const char* keyStem;  // "_title", "_description" and "_completed_text" make the locale keys
};

struct MissionGroupEntry {
    const char* type;  // a MissionType key
    std::span<const MissionGrade> grades;
    // A mission of the group's kind from (threshold, title, description, completion text, grade).
    std::shared_ptr<MissionBase> (*make)(double, std::string, std::string, std::string, unsigned);
};

// The fifty missions in their eight groups, in the order the registry holds them. A mission's
// place in its group is its index in the stored record, so this order never changes.
std::span<const MissionGroupEntry> missionCatalogue();

// Creates every mission of the catalogue, group by group and grade by grade, into the registry.
void buildMissionCatalogue(GameMissions& missions);

inline std::string missionPlaceholder(const char* keyStem, const char* ending) {
    return std::string("${") + keyStem + ending + "}";
}

}  // namespace game
