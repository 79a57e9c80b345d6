/*
 * Holds the mission tables and turns them into mission objects. A group row joins a record key, a
 * span over its grades and a pointer to an instantiation of make, so buildMissionCatalogue can
 * create different kinds in one loop without naming them. A mission takes its grade number from
 * its position in the table, so the rows must stay in order.
 */
#include "game/model/missions/MissionCatalogue.hpp"

#include "game/model/missions/GameMissions.hpp"
#include "game/model/missions/MissionKinds.hpp"
#include "game/model/missions/MissionType.hpp"

namespace game {

namespace {

// Gives the kinds one common function signature, so that a plain function pointer in the table can
// select the class.
template <class Kind>
std::shared_ptr<MissionBase> make(double threshold, std::string title, std::string description, std::string completeText,
                                  unsigned grade) {
    return std::make_shared<Kind>(threshold, std::move(title), std::move(description), std::move(completeText), grade);
}

// A stem needs three locale texts: mission_pollen_novice leads to ${mission_pollen_novice_title}
// and to its _description and _completed_text siblings.
constexpr MissionGrade POLLEN[] = {
    {1000, "mission_pollen_novice"},       {5000, "mission_pollen_rookie"},   {10000, "mission_pollen_skilled"},
    {20000, "mission_pollen_proficient"},  {50000, "mission_pollen_advanced"}, {100000, "mission_pollen_senior"},
    {200000, "mission_pollen_expert"},     {500000, "mission_pollen_marshal"},
};
constexpr MissionGrade GROUND_BUG_SMASHER[] = {
    {100, "mission_ground_bug_smasher_newbie"},       {500, "mission_ground_bug_smasher_beginner"},
    {1000, "mission_ground_bug_smasher_skilled"},     {5000, "mission_ground_bug_smasher_proficient"},
    {10000, "mission_ground_bug_smasher_advanced"},   {20000, "mission_ground_bug_smasher_senior"},
    {50000, "mission_ground_bug_smasher_expert"},
};
constexpr MissionGrade FLYING_BUG_SMASHER[] = {
    {50, "mission_flying_bug_smasher_newbie"},       {200, "mission_flying_bug_smasher_beginner"},
    {500, "mission_flying_bug_smasher_skilled"},     {1000, "mission_flying_bug_smasher_proficient"},
    {2000, "mission_flying_bug_smasher_advanced"},   {5000, "mission_flying_bug_smasher_senior"},
    {10000, "mission_flying_bug_smasher_expert"},
};
constexpr MissionGrade SPIDER_KILLER[] = {
    {100, "mission_spider_killer_rookie"},     {500, "mission_spider_killer_skilled"},
    {1000, "mission_spider_killer_proficient"}, {2000, "mission_spider_killer_advanced"},
    {5000, "mission_spider_killer_senior"},     {10000, "mission_spider_killer_expert"},
};
// Thresholds are milliseconds in steps of five minutes: 300000 is 5 minutes and 2100000 is 35.
constexpr MissionGrade SURVIVE[] = {
    {300000, "mission_survive_1"},  {600000, "mission_survive_2"},  {900000, "mission_survive_3"},
    {1200000, "mission_survive_4"}, {1500000, "mission_survive_5"}, {1800000, "mission_survive_6"},
    {2100000, "mission_survive_7"},
};
constexpr MissionGrade WAVE[] = {
    {10, "mission_wave_1"}, {20, "mission_wave_2"}, {30, "mission_wave_3"}, {40, "mission_wave_4"},
    {50, "mission_wave_5"}, {55, "mission_wave_6"}, {60, "mission_wave_7"},
};
constexpr MissionGrade BEE_QUEEN[] = {
    {10, "mission_bee_queen_newbie"},   {50, "mission_bee_queen_beginner"}, {100, "mission_bee_queen_skilled"},
    {200, "mission_bee_queen_advanced"}, {500, "mission_bee_queen_senior"},
};
constexpr MissionGrade SPIDER_WEB[] = {
    {2, "mission_spider_web_novice"}, {3, "mission_spider_web_beginner"}, {4, "mission_spider_web_skilled"},
};

// The spans point into the arrays above, whose static storage keeps them valid for callers of
// missionCatalogue. Both bug smasher groups use the same class, so only the key passed to
// addMission tells their missions' groups apart.
constexpr MissionGroupEntry CATALOGUE[] = {
    {MissionType::MISSION_POLLEN, POLLEN, make<MissionPollen>},
    {MissionType::MISSION_GROUND_BUG_SMASHER, GROUND_BUG_SMASHER, make<MissionBugSmasher>},
    {MissionType::MISSION_FLYING_BUG_SMASHER, FLYING_BUG_SMASHER, make<MissionBugSmasher>},
    {MissionType::MISSION_SPIDER_KILLER, SPIDER_KILLER, make<MissionSpiderKiller>},
    {MissionType::MISSION_SURVIVE, SURVIVE, make<MissionSurvive>},
    {MissionType::MISSION_WAVE, WAVE, make<MissionWave>},
    {MissionType::MISSION_BEE_QUEEN, BEE_QUEEN, make<MissionBeeQueen>},
    {MissionType::MISSION_SPIDER_WEB, SPIDER_WEB, make<MissionSpiderWeb>},
};

}  // namespace

std::span<const MissionGroupEntry> missionCatalogue() { return CATALOGUE; }

void buildMissionCatalogue(GameMissions& missions) {
    for (const MissionGroupEntry& group : CATALOGUE) {
        // Restarts for each group; the increment comes before use, so the lowest grade gets 1 and
        // the last pollen grade 8.
        unsigned grade = 0;
        for (const MissionGrade& entry : group.grades) {
            missions.addMission(group.type, group.make(entry.threshold, missionPlaceholder(entry.keyStem, "_title"),
                                                       missionPlaceholder(entry.keyStem, "_description"),
                                                       missionPlaceholder(entry.keyStem, "_completed_text"), ++grade));
        }
    }
}

}  // namespace game
