/*
 * Names the mission groups by the texts that key them in the stored record. Changing a text would
 * leave progress saved under the old one unread.
 */
#pragma once

namespace game {

// The mission groups' keys in the stored record.
namespace MissionType {
inline constexpr const char* MISSION_POLLEN = "MissionPollen";
// The text has no "Ground" in it, unlike the constant's name.
inline constexpr const char* MISSION_GROUND_BUG_SMASHER = "MissionBugSmasher";
inline constexpr const char* MISSION_FLYING_BUG_SMASHER = "MissionFlyingBugSmasher";
inline constexpr const char* MISSION_SPIDER_KILLER = "MissionSpiderKiller";
inline constexpr const char* MISSION_SURVIVE = "MissionSurvive";
inline constexpr const char* MISSION_WAVE = "MissionWave";
inline constexpr const char* MISSION_BEE_QUEEN = "MissionBeeQueen";
inline constexpr const char* MISSION_SPIDER_WEB = "MissionSpiderWeb";
}  // namespace MissionType

}  // namespace game
