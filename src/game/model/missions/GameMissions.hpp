#pragma once

#include "game/model/missions/MissionBase.hpp"

#include "gaming/binding/BindableTypes.hpp"

#include "platform/storage/Record.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace game {

// The mission registry: eight groups, each a list of missions in grade order, fed by the
// gameplay's reports and stored as the nested record "Missions" of the game model's record.
class GameMissions {
public:
    static constexpr const char* RECORD_KEY = "Missions";

    // `completion` hears of every mission that completes (the game model).
    explicit GameMissions(IMissionCompletion* completion = nullptr);
    GameMissions(const GameMissions&) = delete;
    GameMissions& operator=(const GameMissions&) = delete;

    gaming::BindableArray& missionsPollen() { return groupList(POLLEN); }
    gaming::BindableArray& missionsGroundBugSmasher() { return groupList(GROUND_BUG_SMASHER); }
    gaming::BindableArray& missionsFlyingBugSmasher() { return groupList(FLYING_BUG_SMASHER); }
    gaming::BindableArray& missionsSpiderKiller() { return groupList(SPIDER_KILLER); }
    gaming::BindableArray& missionsSurvive() { return groupList(SURVIVE); }
    gaming::BindableArray& missionsWave() { return groupList(WAVE); }
    gaming::BindableArray& missionsBeeQueen() { return groupList(BEE_QUEEN); }
    gaming::BindableArray& missionsSpiderWeb() { return groupList(SPIDER_WEB); }

    // Appends the mission to the group stored under `groupKey` (a MissionType key); false, with a
    // log line, for a key of no group.
    bool addMission(const std::string& groupKey, std::shared_ptr<MissionBase> mission);

    // Every mission, sorted by priority (the groups' order kept among equal priorities); built on
    // first use and kept.
    gaming::BindableArray& allMissions();
    std::size_t completedMissionsCount();
    // The end of a game: every mission folds the game's progress into its stored value.
    void updateMissions();

    // `data` is the game model's record; only its nested record "Missions" is read or written.
    void load(const platform::Record& data);
    void save(platform::Record& data) const;

    // The gameplay's reports, each checked by every mission of its group in grade order.
    void verifyMissionsPollen(double currentValue);
    void verifyMissionsGroundBugSmasher(double increment = 1);
    void verifyMissionsFlyingBugSmasher(double increment = 1);
    void verifyMissionsSpiderKiller(double increment = 1);
    void verifyMissionsSurvive(double currentValue);
    void verifyMissionsWave(double currentValue);
    void verifyMissionsBeeQueen(double increment = 1);
    void verifyMissionsSpiderWeb(double currentValue);

    // The missions of a list held by the registry (its groups or all missions).
    static std::vector<std::shared_ptr<MissionBase>> missionsOf(const gaming::BindableArray& list);
    // "mission0", "mission1", ...: a mission's entry in its group's record.
    static std::string entryKey(std::size_t index);

private:
    enum GroupIndex : std::size_t {
        POLLEN,
        GROUND_BUG_SMASHER,
        FLYING_BUG_SMASHER,
        SPIDER_KILLER,
        SURVIVE,
        WAVE,
        BEE_QUEEN,
        SPIDER_WEB,
        GROUP_COUNT
    };
    struct Group {
        explicit Group(const char* key) : key(key) {}
        const char* key;
        gaming::BindableArray missions;
    };

    gaming::BindableArray& groupList(GroupIndex index) { return groups_[index].missions; }
    void verifyGroup(GroupIndex index, double value);

    IMissionCompletion* completion_;
    std::array<Group, GROUP_COUNT> groups_;
    std::unique_ptr<gaming::BindableArray> allMissions_;
};

}  // namespace game
