/*
 * Checks how the game's settings and mission progress survive in the stored record. One test fills
 * a model, saves it and starts a second process that reads the same folder, so nothing left in
 * memory can make the values match; both sides take the expected values from the constants and
 * functions below. The other tests store damaged records and check that the model falls back to
 * its defaults, entry by entry where the JSON can still be parsed.
 */
#include "support/FreshProcess.hpp"
#include "support/GameModelTest.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using game::GameMissions;
using game::GameModel;
using game_test::GameModelTest;

namespace {

// Set for the reading process only: the folder the writing test stored its record in.
constexpr const char* RECORD_DIR_VARIABLE = "WAXMOOR_TEST_GAME_RECORD_DIR";

// The settings the writer stores and a fresh process must find again.
constexpr bool HELP_FLAGS[] = {true, false, true, true, false, false, true};
// Differs from the NaN that a record without a best time gives, so finding it proves that it was
// read.
constexpr double BEST_TIME = 754321;
constexpr const char* START_DATE = "20200229";

// Every mission gets progress of its own, and every third one is completed.
double progressOf(std::size_t index) { return 3.0 * static_cast<double>(index) + 1; }
// Indices 0, 3, 6 up to 48: 17 of the 50 missions.
bool completedAt(std::size_t index) { return index % 3 == 0; }

}  // namespace

TEST_F(GameModelTest, AStoredRecordIsReadBackByAFreshProcess) {
    platform::Record earlier;
    earlier.setText("startDate", START_DATE);
    // Stored before the model is read, so the model takes over this start date instead of the
    // current day's.
    storeRecord(earlier);
    auto model = readModel();
    model->setMuteSounds(true);
    model->bestTime().setValue(BEST_TIME);
    model->setLocale("ua");
    // Overlays count from 1 and the array from 0: overlay 7 uses HELP_FLAGS[6].
    for (int overlay = 1; overlay <= 7; ++overlay) model->setHelpShowed(overlay, HELP_FLAGS[overlay - 1]);
    model->setUserRatedApplication(true);
    const auto all = GameMissions::missionsOf(model->gameMissions().allMissions());
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i]->savedValue().setValue(progressOf(i));
        all[i]->completed().setValue(completedAt(i));
    }
    manager->saveModel(*model);

    // The child gets the folder through the variable, and its exit code carries the verdict back.
    EXPECT_EQ(game_test::runTestsInFreshProcess("GameModelInChildProcess.*", RECORD_DIR_VARIABLE,
                                                platform::LocalStore::current().folder().string()),
              0)
        << "the reading process found another record";
}

// Runs only inside the process the test above starts (CTest leaves "…InChildProcess" suites out).
using GameModelInChildProcess = GameModelTest;
TEST_F(GameModelInChildProcess, ReaderFindsEverySettingAndEveryMissionsProgress) {
    const char* folder = std::getenv(RECORD_DIR_VARIABLE);
    if (folder == nullptr) GTEST_SKIP() << "run by AStoredRecordIsReadBackByAFreshProcess";
    // Must come before readModel(), which would otherwise read this process's own, different
    // folder.
    platform::LocalStore::setCurrent(folder);
    auto model = readModel();
    EXPECT_TRUE(model->muteSounds());
    EXPECT_DOUBLE_EQ(model->bestTime().value(), BEST_TIME);
    EXPECT_EQ(model->locale(), "ua");
    EXPECT_EQ(currentLocale(), "ua");
    for (int overlay = 1; overlay <= 7; ++overlay) EXPECT_EQ(model->helpShowed(overlay), HELP_FLAGS[overlay - 1]) << overlay;
    EXPECT_TRUE(model->userRatedApplication());
    EXPECT_EQ(model->startDate(), START_DATE);
    const auto all = GameMissions::missionsOf(model->gameMissions().allMissions());
    // Progress is matched by index alone, so the list must have the same order in both processes.
    // The fixed count also keeps an empty list from passing the loop unchecked.
    ASSERT_EQ(all.size(), 50u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_DOUBLE_EQ(all[i]->savedValue().value(), progressOf(i)) << i;
        EXPECT_EQ(all[i]->completed().value(), completedAt(i)) << i;
    }
}

TEST_F(GameModelTest, AHandWrittenRecordWithWrongTypesReadsThemAsMissing) {
    storeRecordText(R"({
        "muteSounds": "yes", "bestTime": "fast", "locale": 7, "help1Showed": 1, "help2Showed": true,
        "userRatedApplication": "true", "startDate": 20200101,
        "Missions": {"MissionPollen": [1, 2], "MissionBugSmasher": {"mission0": {"completed": 1, "savedValue": 12}}}
    })");
    auto model = readModel();
    EXPECT_FALSE(model->muteSounds());
    EXPECT_TRUE(std::isnan(model->bestTime().value()));
    EXPECT_FALSE(model->locale().has_value());
    EXPECT_EQ(currentLocale(), "en");
    EXPECT_FALSE(model->helpShowed(1));
    EXPECT_TRUE(model->helpShowed(2)) << "the well-typed entries are still read";
    EXPECT_FALSE(model->userRatedApplication());
    // The number 20200101 is not text, so the start date becomes the current UTC day of the
    // runtime's clock.
    EXPECT_EQ(model->startDate(), GameModel::utcDate(rt.wallClockMs()));
    const auto ground = GameMissions::missionsOf(model->gameMissions().missionsGroundBugSmasher());
    // Within one mission the entries are judged separately: the number 1 is no boolean, so
    // "completed" stays false, while the savedValue of 12 beside it is read.
    EXPECT_FALSE(ground[0]->completed().value());
    EXPECT_DOUBLE_EQ(ground[0]->savedValue().value(), 12);
    EXPECT_EQ(model->gameMissions().completedMissionsCount(), 0u);
}

TEST_F(GameModelTest, AnUnreadableRecordLeavesTheDefaults) {
    storeRecordText("{ not json");
    // Reading text that cannot be parsed must not throw; the model comes back as if nothing had
    // been stored.
    auto model = readModel();
    EXPECT_FALSE(model->muteSounds());
    EXPECT_TRUE(std::isnan(model->bestTime().value()));
    EXPECT_EQ(model->gameMissions().completedMissionsCount(), 0u);
}
