/*
 * Runs the mission rules without any screen, on a registry filled from the real catalogue. During
 * a game, reports raise a mission's newValue and may complete it, which the registry announces to
 * an IMissionCompletion; updateMissions then moves the result into savedValue and clears the
 * progress for the next game. One part plays a table of single games through that cycle. The other
 * part checks the catalogue itself, the combined list, and loading and saving through nested
 * records.
 */
#include "game/model/missions/GameMissions.hpp"
#include "game/model/missions/MissionCatalogue.hpp"
#include "game/model/missions/MissionKinds.hpp"
#include "game/model/missions/MissionType.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace game;

namespace {

// Hears completions the way the game model does, keeping their order.
struct CompletionJournal : IMissionCompletion {
    // Keeps bare pointers, used only to tell missions apart; the registry under test keeps the
    // missions alive meanwhile.
    void completeMission(const std::shared_ptr<MissionBase>& mission) override { completed.push_back(mission.get()); }
    std::vector<const MissionBase*> completed;
};

// One game of reports on a registry built from the real catalogue.
struct MissionCase {
    const char* name;
    const char* groupKey;
    std::size_t grade;  // index in the group
    // Put into savedValue before the reports, as if earlier games had left it there.
    double storedValue;
    std::function<void(GameMissions&)> play;
    // NaN stands for a mission that no report has reached, which differs from a progress of 0.
    double progress;       // after the reports, before the update
    double storedAfter;    // after updateMissions
    std::string remaining; // after updateMissions
    std::vector<std::size_t> completedGrades;  // of the group, in the order announced
};

// The key is a std::string, so each comparison looks at the text and not at an address. A key that
// matches none of the first seven falls through to the spider web group.
gaming::BindableArray& groupOf(GameMissions& missions, const std::string& key) {
    if (key == MissionType::MISSION_POLLEN) return missions.missionsPollen();
    if (key == MissionType::MISSION_GROUND_BUG_SMASHER) return missions.missionsGroundBugSmasher();
    if (key == MissionType::MISSION_FLYING_BUG_SMASHER) return missions.missionsFlyingBugSmasher();
    if (key == MissionType::MISSION_SPIDER_KILLER) return missions.missionsSpiderKiller();
    if (key == MissionType::MISSION_SURVIVE) return missions.missionsSurvive();
    if (key == MissionType::MISSION_WAVE) return missions.missionsWave();
    if (key == MissionType::MISSION_BEE_QUEEN) return missions.missionsBeeQueen();
    return missions.missionsSpiderWeb();
}

void repeat(int times, const std::function<void()>& fn) {
    for (int i = 0; i < times; ++i) fn();
}

class MissionRules : public ::testing::TestWithParam<MissionCase> {
protected:
    // The registry needs its missions before a group can be looked up; member initialisers have
    // already built it when this body runs.
    MissionRules() { buildMissionCatalogue(missions); }
    // Declared before the registry, which is given its address: members are built in this order
    // and destroyed in reverse, so the journal outlives its user.
    CompletionJournal journal;
    GameMissions missions{&journal};
};

}  // namespace

// Plays one table row through a full cycle: set the stored value, send the reports, check progress
// and announcements, then update and check what is stored. The checks before updateMissions matter
// because that call clears newValue.
TEST_P(MissionRules, OneGameOfReports) {
    const MissionCase& c = GetParam();
    const auto group = GameMissions::missionsOf(groupOf(missions, c.groupKey));
    const auto& mission = group.at(c.grade);
    mission->savedValue().setValue(c.storedValue);

    int announcements = 0;
    // Bound after the stored value is set and before the reports, so it counts changes of the
    // completed flag during play and the update. Repeated reports past the threshold must not
    // raise it again.
    const auto listener = mission->completed().bindListener([&](const gaming::BindingEvent&) { ++announcements; });
    c.play(missions);
    // NaN compares unequal even to itself, so an equality check could not pass here.
    if (std::isnan(c.progress)) {
        EXPECT_TRUE(std::isnan(mission->newValue())) << "no report reached the mission";
    } else {
        EXPECT_DOUBLE_EQ(mission->newValue(), c.progress);
    }

    std::vector<std::size_t> completedGrades;
    // Turns the announced pointers into grade indexes and keeps the order in which they came, so a
    // report completing several grades must announce the lower one first.
    for (const MissionBase* done : journal.completed) {
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (group[i].get() == done) completedGrades.push_back(i);
        }
    }
    EXPECT_EQ(completedGrades, c.completedGrades);

    // Even a mission without reports ends with newValue 0, while its stored value stays as it was.
    missions.updateMissions();
    EXPECT_DOUBLE_EQ(mission->savedValue().value(), c.storedAfter);
    EXPECT_EQ(mission->remaining(), c.remaining);
    EXPECT_DOUBLE_EQ(mission->newValue(), 0) << "a new game starts from nothing";
    EXPECT_EQ(announcements, mission->completed().value() ? 1 : 0) << "completion is announced once";
}

// In the first case 95 stored kills and five new ones make 100, which completes the mission; the
// sixth must leave it at 100. The spider web case reaches two grades with a single report of 3,
// and the bee queen case completes at 8 + 2 = 10. The function at the end names each test after
// its row, so the names must be unique and valid as identifiers.
INSTANTIATE_TEST_SUITE_P(
    Missions, MissionRules,
    ::testing::Values(
        MissionCase{"FifthKillCompletesSixthChangesNothing", MissionType::MISSION_GROUND_BUG_SMASHER, 0, 95,
                    [](GameMissions& m) { repeat(6, [&] { m.verifyMissionsGroundBugSmasher(); }); }, 100, 100, "-", {0}},
        MissionCase{"KillsOfAGameAreAddedToTheStoredCount", MissionType::MISSION_GROUND_BUG_SMASHER, 0, 10,
                    [](GameMissions& m) { repeat(3, [&] { m.verifyMissionsGroundBugSmasher(); }); }, 13, 13, "87", {}},
        MissionCase{"FlyingKillsDoNotCountAsGroundKills", MissionType::MISSION_GROUND_BUG_SMASHER, 0, 10,
                    [](GameMissions& m) { repeat(3, [&] { m.verifyMissionsFlyingBugSmasher(); }); }, std::nan(""), 10,
                    "90", {}},
        MissionCase{"PollenKeepsTheHighestStockOfTheGame", MissionType::MISSION_POLLEN, 0, 400,
                    [](GameMissions& m) {
                        // Only the peak of 30 counts, added to the stored 400 to give 430. The
                        // later drop to 10 takes nothing away, and 1000 − 430 leaves 570 to go.
                        for (double stock : {10, 20, 30, 20, 10}) m.verifyMissionsPollen(stock);
                    },
                    430, 430, "570", {}},
        MissionCase{"SurviveJustShortOfFiveMinutes", MissionType::MISSION_SURVIVE, 0, 0,
                    [](GameMissions& m) {
                        // The clock's reports are absolute times, so the progress is the last one,
                        // 299000, and not their sum. That is one second short of the 300000
                        // needed. The remaining text is a dash although the mission is open.
                        for (double ms = 0; ms <= 299000; ms += 1000) m.verifyMissionsSurvive(ms);
                    },
                    299000, 299000, "-", {}},
        MissionCase{"SurviveCompletesWhenTheClockReachesFiveMinutes", MissionType::MISSION_SURVIVE, 0, 0,
                    [](GameMissions& m) {
                        // Reports 17 ms apart straddle the threshold. The middle one completes the
                        // mission, and the last must not push the value beyond 300000.
                        for (double ms : {299983.0, 300000.0, 300017.0}) m.verifyMissionsSurvive(ms);
                    },
                    300000, 300000, "-", {0}},
        MissionCase{"ASlideOfThreeWebsCompletesTwoGradesInOrder", MissionType::MISSION_SPIDER_WEB, 1, 0,
                    [](GameMissions& m) { m.verifyMissionsSpiderWeb(3); }, 3, 3, "-", {0, 1}},
        MissionCase{"AWaveReportStoresTheLastWaveOfTheGame", MissionType::MISSION_WAVE, 0, 8,
                    [](GameMissions& m) {
                        // The stored 8 is replaced by 3: a wave report neither adds to the earlier
                        // value nor keeps the higher of the two.
                        for (double wave : {1, 2, 3}) m.verifyMissionsWave(wave);
                    },
                    3, 3, "-", {}},
        MissionCase{"BeeQueenCountsEachUse", MissionType::MISSION_BEE_QUEEN, 0, 8,
                    [](GameMissions& m) { repeat(2, [&] { m.verifyMissionsBeeQueen(); }); }, 10, 10, "-", {0}},
        MissionCase{"AGameWithoutReportsChangesNothing", MissionType::MISSION_SPIDER_KILLER, 0, 42,
                    [](GameMissions&) {}, std::nan(""), 42, "58", {}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

class MissionRegistry : public ::testing::Test {
protected:
    MissionRegistry() { buildMissionCatalogue(missions); }

    static platform::Record entry(bool completed, double savedValue) {
        platform::Record record;
        record.setBool("completed", completed);
        record.setNumber("savedValue", savedValue);
        return record;
    }
    // Wraps a group's record the way the model stores it: the whole data holds the missions under
    // RECORD_KEY, and those hold each group under its type.
    static platform::Record modelRecordWith(const char* groupKey, const platform::Record& group) {
        platform::Record stored;
        stored.setRecord(groupKey, group);
        platform::Record data;
        data.setRecord(GameMissions::RECORD_KEY, stored);
        return data;
    }

    CompletionJournal journal;
    GameMissions missions{&journal};
};

}  // namespace

TEST_F(MissionRegistry, AFreshInstallHasFiftyOpenMissionsSortedByGrade) {
    const auto all = GameMissions::missionsOf(missions.allMissions());
    ASSERT_EQ(all.size(), 50u);
    EXPECT_EQ(missions.completedMissionsCount(), 0u);
    // The eight grade-1 missions first, in the registry's group order; the pollen grade 8 last.
    const std::vector<gaming::BindableArray*> groups = {
        &missions.missionsPollen(),   &missions.missionsGroundBugSmasher(), &missions.missionsFlyingBugSmasher(),
        &missions.missionsSpiderKiller(), &missions.missionsSurvive(),      &missions.missionsWave(),
        &missions.missionsBeeQueen(), &missions.missionsSpiderWeb()};
    // All eight have the same priority, so sorting by grade alone would not settle their order;
    // ties have to keep the order of the groups.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(all[i], GameMissions::missionsOf(*groups[i]).front()) << i;
    }
    // Pollen is the only group with eight grades, so its last mission has the highest priority and
    // no rival for the final place.
    EXPECT_EQ(all.back(), GameMissions::missionsOf(missions.missionsPollen()).back());
    EXPECT_EQ(all.back()->priority(), 8u);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](auto& a, auto& b) { return a->priority() < b->priority(); }));
    EXPECT_EQ(&missions.allMissions(), &missions.allMissions()) << "built once and kept";
}

TEST_F(MissionRegistry, TheCatalogueGivesEachMissionItsKindThresholdAndTexts) {
    // Grades per group in catalogue order; together they make the 50 missions expected elsewhere.
    const std::vector<std::size_t> counts = {8, 7, 7, 6, 7, 7, 5, 3};
    std::size_t group = 0;
    for (const auto& entry : missionCatalogue()) EXPECT_EQ(entry.grades.size(), counts[group++]) << entry.type;

    const auto pollen = GameMissions::missionsOf(missions.missionsPollen());
    // The cast gives null for a mission of another kind, so this checks the class that was
    // actually created.
    EXPECT_NE(dynamic_cast<MissionPollen*>(pollen[0].get()), nullptr);
    EXPECT_EQ(pollen[0]->title(), "${mission_pollen_novice_title}");
    EXPECT_EQ(pollen[0]->description(), "${mission_pollen_novice_description}");
    EXPECT_EQ(pollen[0]->completeText(), "${mission_pollen_novice_completed_text}");
    EXPECT_EQ(pollen[0]->completeValue(), 1000);
    EXPECT_EQ(pollen[0]->priority(), 1u);

    const auto flying = GameMissions::missionsOf(missions.missionsFlyingBugSmasher());
    EXPECT_NE(dynamic_cast<MissionBugSmasher*>(flying[6].get()), nullptr);
    EXPECT_EQ(flying[6]->completeValue(), 10000);
    // Priority is the grade counted from 1, so index 6 has 7.
    EXPECT_EQ(flying[6]->priority(), 7u);
    EXPECT_NE(dynamic_cast<MissionSpiderKiller*>(GameMissions::missionsOf(missions.missionsSpiderKiller())[0].get()),
              nullptr);
    EXPECT_NE(dynamic_cast<MissionSurvive*>(GameMissions::missionsOf(missions.missionsSurvive())[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<MissionWave*>(GameMissions::missionsOf(missions.missionsWave())[5].get()), nullptr);
    EXPECT_EQ(GameMissions::missionsOf(missions.missionsWave())[5]->completeValue(), 55);
    EXPECT_NE(dynamic_cast<MissionBeeQueen*>(GameMissions::missionsOf(missions.missionsBeeQueen())[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<MissionSpiderWeb*>(GameMissions::missionsOf(missions.missionsSpiderWeb())[0].get()), nullptr);
}

TEST_F(MissionRegistry, ARecordLackingOneEntryLeavesThatMissionUntouched) {
    platform::Record wave;
    // Fills entries 0 to 5 of a group of seven. The first two are completed and the saved values
    // run 10, 20 up to 60, which is why index 5 is later expected to hold 60.
    for (std::size_t i = 0; i < 6; ++i) wave.setRecord(GameMissions::entryKey(i), entry(i < 2, 10.0 * (i + 1)));
    wave.setRecord(GameMissions::entryKey(9), entry(true, 99));  // beyond the group: ignored
    const auto grades = GameMissions::missionsOf(missions.missionsWave());
    // A value other than 0 shows the difference between a mission left alone and one reset by the
    // load.
    grades[6]->savedValue().setValue(7);

    missions.load(modelRecordWith(MissionType::MISSION_WAVE, wave));
    EXPECT_TRUE(grades[1]->completed().value());
    EXPECT_FALSE(grades[2]->completed().value());
    EXPECT_DOUBLE_EQ(grades[5]->savedValue().value(), 60);
    EXPECT_FALSE(grades[6]->completed().value());
    EXPECT_DOUBLE_EQ(grades[6]->savedValue().value(), 7);
    // Entry 9 is marked completed too, but has no mission to land on and must not be counted.
    EXPECT_EQ(missions.completedMissionsCount(), 2u);
}

TEST_F(MissionRegistry, EntriesOfTheWrongTypeReadAsMissing) {
    // Three kinds of damage: both fields of the wrong type, a valid flag beside an unusable
    // number, and a plain number where a record belongs.
    platform::Record spider(nlohmann::json{
        {"mission0", {{"completed", "yes"}, {"savedValue", "lots"}}},
        {"mission1", {{"completed", true}, {"savedValue", "NaN"}}},
        {"mission2", 5},
    });
    const auto grades = GameMissions::missionsOf(missions.missionsSpiderKiller());
    // The 33 must fall to 0, because its entry exists and only the number in it is unreadable. The
    // 44 must stay, because its entry counts as absent.
    grades[0]->savedValue().setValue(33);
    grades[2]->savedValue().setValue(44);
    missions.load(modelRecordWith(MissionType::MISSION_SPIDER_KILLER, spider));
    EXPECT_FALSE(grades[0]->completed().value());
    EXPECT_DOUBLE_EQ(grades[0]->savedValue().value(), 0);
    EXPECT_TRUE(grades[1]->completed().value());
    EXPECT_DOUBLE_EQ(grades[1]->savedValue().value(), 0) << "a stored NaN would poison every later count";
    EXPECT_DOUBLE_EQ(grades[2]->savedValue().value(), 44) << "an entry that is no record is no entry";

    // First a group without any mission entry, then text in place of all the missions. Neither
    // load may undo the completion read earlier.
    missions.load(modelRecordWith(MissionType::MISSION_SPIDER_KILLER, platform::Record(nlohmann::json{{"x", 1}})));
    platform::Record notARecord(nlohmann::json{{GameMissions::RECORD_KEY, "broken"}});
    missions.load(notARecord);
    EXPECT_TRUE(grades[1]->completed().value());
}

TEST_F(MissionRegistry, SavingWritesEveryMissionAndKeepsForeignEntries) {
    GameMissions::missionsOf(missions.missionsGroundBugSmasher())[2]->savedValue().setValue(321);
    GameMissions::missionsOf(missions.missionsSpiderWeb())[0]->completed().setValue(true);
    platform::Record ground;
    // The group has seven missions, mission0 to mission6, so this entry belongs to none of them.
    // Like the note and the other text it must survive, which means that save has to write into
    // the existing records and not replace them.
    ground.setRecord("mission7", entry(true, 1));
    ground.setText("note", "kept");
    platform::Record data = modelRecordWith(MissionType::MISSION_GROUND_BUG_SMASHER, ground);
    data.setText("other", "kept too");

    missions.save(data);
    const auto stored = data.getRecord(GameMissions::RECORD_KEY);
    ASSERT_TRUE(stored);
    std::size_t written = 0;
    for (const auto& group : missionCatalogue()) {
        const auto groupRecord = stored->getRecord(group.type);
        // Asserted before use, since the value is dereferenced in the loop below.
        ASSERT_TRUE(groupRecord) << group.type;
        for (std::size_t i = 0; i < group.grades.size(); ++i) {
            const auto missionRecord = groupRecord->getRecord(GameMissions::entryKey(i));
            ASSERT_TRUE(missionRecord) << group.type << " " << i;
            EXPECT_TRUE(missionRecord->getBool("completed").has_value());
            EXPECT_TRUE(missionRecord->getNumber("savedValue").has_value());
            ++written;
        }
    }
    EXPECT_EQ(written, 50u);
    const auto groundRecord = stored->getRecord(MissionType::MISSION_GROUND_BUG_SMASHER);
    // An absent number compares unequal to 321, so a missing field fails the check without being
    // dereferenced.
    EXPECT_EQ(groundRecord->getRecord("mission2")->getNumber("savedValue"), 321);
    EXPECT_EQ(groundRecord->getRecord("mission7")->getNumber("savedValue"), 1);
    EXPECT_EQ(groundRecord->getText("note"), "kept");
    EXPECT_EQ(data.getText("other"), "kept too");
    EXPECT_EQ(stored->getRecord(MissionType::MISSION_SPIDER_WEB)->getRecord("mission0")->getBool("completed"), true);

    // A second registry, without a listener, shows that the saved data is enough to restore the
    // state. Its missions are built first because load fills existing missions and creates none.
    // The count of 1 is the web mission; the foreign mission7, also marked completed, is not
    // included.
    GameMissions reread;
    buildMissionCatalogue(reread);
    reread.load(data);
    EXPECT_DOUBLE_EQ(GameMissions::missionsOf(reread.missionsGroundBugSmasher())[2]->savedValue().value(), 321);
    EXPECT_EQ(reread.completedMissionsCount(), 1u);
}

TEST_F(MissionRegistry, AMissionOfNoGroupIsLeftOut) {
    // The unknown group key is what gets the mission refused. The caller learns of it from the
    // false result, and the combined list keeps its 50.
    auto stray = std::make_shared<MissionWave>(5, "", "", "", 1);
    EXPECT_FALSE(missions.addMission("MissionNowhere", stray));
    EXPECT_EQ(missions.allMissions().length(), 50u);
}
