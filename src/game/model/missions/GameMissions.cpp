/*
 * Keeps the missions in fixed groups, passes gameplay reports to them and stores their progress.
 * addMission fills a group and connects the mission to the completion listener; the verify methods
 * then reach one group by index, while updateMissions and the count go through the sorted list of
 * all missions. In the record a mission is found by its group's key and its position in the group,
 * so both belong to the stored format.
 */
#include "game/model/missions/GameMissions.hpp"

#include "game/model/missions/MissionType.hpp"

#include "platform/core/Log.hpp"

#include <algorithm>

namespace game {

// The order here must match GroupIndex, because verifyGroup and groupList pick a group by that
// index alone.
GameMissions::GameMissions(IMissionCompletion* completion)
    : completion_(completion),
      groups_{Group(MissionType::MISSION_POLLEN),          Group(MissionType::MISSION_GROUND_BUG_SMASHER),
              Group(MissionType::MISSION_FLYING_BUG_SMASHER), Group(MissionType::MISSION_SPIDER_KILLER),
              Group(MissionType::MISSION_SURVIVE),         Group(MissionType::MISSION_WAVE),
              Group(MissionType::MISSION_BEE_QUEEN),       Group(MissionType::MISSION_SPIDER_WEB)} {}

bool GameMissions::addMission(const std::string& groupKey, std::shared_ptr<MissionBase> mission) {
    // groupKey is a std::string, so this compares the text of the keys and not their addresses.
    auto group = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return groupKey == g.key; });
    if (group == groups_.end() || !mission) {
        platform::logWarn("No mission group \"" + groupKey + "\": the mission is left out");
        return false;
    }
    mission->setCompletionListener(completion_);
    // The position gained here becomes the mission's stored key: the third of a group is
    // "mission2". Add new missions at the end of a group, or saved progress lands on another
    // mission.
    group->missions.add(gaming::Value(std::move(mission)));
    return true;
}

// Returns a separate vector that shares the missions, so callers can loop over it even if the list
// changes meanwhile. Items that are not missions are left out.
std::vector<std::shared_ptr<MissionBase>> GameMissions::missionsOf(const gaming::BindableArray& list) {
    std::vector<std::shared_ptr<MissionBase>> missions;
    for (const gaming::Value& item : list.getValue().asList()) {
        if (auto mission = item.asObject<MissionBase>()) missions.push_back(std::move(mission));
    }
    return missions;
}

std::string GameMissions::entryKey(std::size_t index) { return "mission" + std::to_string(index); }

// The list is not rebuilt, so a mission added after the first call is missing from it, and from
// updateMissions and the count. Register all missions before that call.
gaming::BindableArray& GameMissions::allMissions() {
    if (!allMissions_) {
        std::vector<std::shared_ptr<MissionBase>> all;
        for (const Group& group : groups_) {
            auto missions = missionsOf(group.missions);
            all.insert(all.end(), missions.begin(), missions.end());
        }
        // A stable sort is needed to keep group order, and grade order within a group, among equal
        // priorities.
        std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->priority() < b->priority(); });
        gaming::BindableArray::List list(all.begin(), all.end());
        allMissions_ = std::make_unique<gaming::BindableArray>(std::move(list));
    }
    return *allMissions_;
}

std::size_t GameMissions::completedMissionsCount() {
    const auto all = missionsOf(allMissions());
    return static_cast<std::size_t>(
        std::count_if(all.begin(), all.end(), [](const auto& mission) { return mission->completed().value(); }));
}

void GameMissions::updateMissions() {
    for (const auto& mission : missionsOf(allMissions())) mission->update();
}

// A missing record, group or entry is skipped, and the missions concerned keep the state they
// have.
void GameMissions::load(const platform::Record& data) {
    const auto stored = data.getRecord(RECORD_KEY);
    if (!stored) return;
    for (const Group& group : groups_) {
        const auto groupRecord = stored->getRecord(group.key);
        if (!groupRecord) continue;
        const auto missions = missionsOf(group.missions);
        for (std::size_t i = 0; i < missions.size(); ++i) {
            if (const auto entry = groupRecord->getRecord(entryKey(i))) missions[i]->load(*entry);
        }
    }
}

void GameMissions::save(platform::Record& data) const {
    // Entries no mission writes (a later version's, say) stay as they were.
    platform::Record stored = data.getRecord(RECORD_KEY).value_or(platform::Record{});
    for (const Group& group : groups_) {
        platform::Record groupRecord = stored.getRecord(group.key).value_or(platform::Record{});
        const auto missions = missionsOf(group.missions);
        for (std::size_t i = 0; i < missions.size(); ++i) {
            // Starts from the stored entry, so fields that the mission itself does not write
            // survive as well.
            platform::Record entry = groupRecord.getRecord(entryKey(i)).value_or(platform::Record{});
            missions[i]->save(entry);
            // Each level is edited as a local Record and must be set back into its parent, from
            // the entry out to data; without that step the change would stay in the local.
            groupRecord.setRecord(entryKey(i), entry);
        }
        stored.setRecord(group.key, groupRecord);
    }
    data.setRecord(RECORD_KEY, stored);
}

// The value is passed on unchanged to each mission of the group, so it is up to the caller to
// report the right kind of number.
void GameMissions::verifyGroup(GroupIndex index, double value) {
    for (const auto& mission : missionsOf(groups_[index].missions)) mission->verify(value);
}

// Pollen, survive, wave and spider web take the current value, while the other reports take an
// increment. Reporting a total where an increment is expected would hand the missions the wrong
// quantity, as nothing here converts it.
void GameMissions::verifyMissionsPollen(double currentValue) { verifyGroup(POLLEN, currentValue); }
void GameMissions::verifyMissionsGroundBugSmasher(double increment) { verifyGroup(GROUND_BUG_SMASHER, increment); }
void GameMissions::verifyMissionsFlyingBugSmasher(double increment) { verifyGroup(FLYING_BUG_SMASHER, increment); }
void GameMissions::verifyMissionsSpiderKiller(double increment) { verifyGroup(SPIDER_KILLER, increment); }
void GameMissions::verifyMissionsSurvive(double currentValue) { verifyGroup(SURVIVE, currentValue); }
void GameMissions::verifyMissionsWave(double currentValue) { verifyGroup(WAVE, currentValue); }
void GameMissions::verifyMissionsBeeQueen(double increment) { verifyGroup(BEE_QUEEN, increment); }
void GameMissions::verifyMissionsSpiderWeb(double currentValue) { verifyGroup(SPIDER_WEB, currentValue); }

}  // namespace game
