/*
 * Checks what the game model takes from a stored record, what it writes back and what it derives
 * in between. A test may store a record before it reads a model, then looks at the model, at the
 * locale in force or, with a started asset framework, at the mixer's volumes, because loading
 * changes those shared services too. Calling load on a live model lays a second record over what
 * it already holds. Time and date formatting are checked apart, as static functions of a number.
 */
#include "support/GameModelTest.hpp"

#include "game/model/missions/MissionKinds.hpp"

#include "pindra/Pindra.hpp"
#include "pindra/audio/AudioMixer.hpp"

#include "platform/core/Log.hpp"
#include "platform/files/AppFiles.hpp"

#include <gtest/gtest.h>

#include <cmath>

using game::GameMissions;
using game::GameModel;
using game_test::GameModelTest;

TEST_F(GameModelTest, AFirstRunKeepsItsDefaultsAndWritesTheStartDate) {
    auto model = readModel();
    EXPECT_FALSE(model->muteSounds());
    EXPECT_FALSE(model->locale().has_value());
    // NaN stands for no time yet. It equals nothing, itself included, so it has to be tested with
    // isnan.
    EXPECT_TRUE(std::isnan(model->bestTime().value()));
    EXPECT_EQ(GameModel::getTimeString(model->bestTime().value()), "00:00");
    EXPECT_TRUE(std::isnan(model->currentTime().value()));
    EXPECT_FALSE(model->pause().value());
    EXPECT_FALSE(model->helpPause().value());
    EXPECT_EQ(model->currentCompletedMission().value(), nullptr);
    for (int overlay = 1; overlay <= 7; ++overlay) EXPECT_FALSE(model->helpShowed(overlay)) << overlay;
    EXPECT_FALSE(model->userRatedApplication());
    EXPECT_EQ(model->gameMissions().allMissions().length(), 50u);
    EXPECT_EQ(model->startDate(), GameModel::utcDate(rt.wallClockMs()));
    EXPECT_EQ(currentLocale(), "en");

    manager->saveModel(*model);
    const platform::Record stored = storedRecord();
    EXPECT_EQ(stored.getText("startDate"), model->startDate());
    EXPECT_EQ(stored.getBool("muteSounds"), false);
    EXPECT_FALSE(stored.has("locale"));
    // A missing entry would give 0 here and fail the check, so the unset best time must read back
    // from the record as NaN.
    EXPECT_TRUE(std::isnan(stored.getNumber("bestTime").value_or(0)));
    EXPECT_TRUE(stored.getRecord("Missions").has_value());
}

TEST_F(GameModelTest, ARecordOfAnEarlierDayKeepsItsStartDate) {
    platform::Record record;
    record.setText("startDate", "20190317");
    storeRecord(record);
    auto model = readModel();
    EXPECT_EQ(model->startDate(), "20190317");
    manager->saveModel(*model);
    EXPECT_EQ(storedRecord().getText("startDate"), "20190317");

    // The live model already holds 2019's date; loading an empty one must replace it with today's
    // by the runtime's clock.
    record.setText("startDate", "");
    model->load(record);
    EXPECT_EQ(model->startDate(), GameModel::utcDate(rt.wallClockMs())) << "an empty date counts as missing";
}

TEST_F(GameModelTest, AStoredLocaleIsSelectedAndAMissingOneChangesNothing) {
    platform::Record record;
    record.setText("locale", "ru");
    storeRecord(record);
    auto model = readModel();
    EXPECT_EQ(model->locale(), "ru");
    EXPECT_EQ(currentLocale(), "ru");
    const auto locales = gaming::LocaleManager::getInstance();
    // Neither the English word nor the bare key: the text really came from the Russian table.
    EXPECT_NE(locales->localize("${wave}"), "WAVE");
    EXPECT_NE(locales->localize("${wave}"), "${wave}");

    // A record that has other entries but no locale leaves the earlier choice in force, both in
    // the model and in the locale manager.
    platform::Record without;
    without.setBool("muteSounds", false);
    model->load(without);
    EXPECT_EQ(model->locale(), "ru");
    EXPECT_EQ(currentLocale(), "ru");

    platform::LogCapture log;
    platform::Record unknown;
    unknown.setText("locale", "xx");
    model->load(unknown);
    EXPECT_EQ(model->locale(), "ru");
    EXPECT_EQ(currentLocale(), "ru") << "a locale nobody registered is not put in force";
    EXPECT_TRUE(log.contains("xx"));
}

TEST_F(GameModelTest, EverySecondMenuVisitShowsAnInterstitial) {
    auto model = readModel();
    std::vector<bool> answers;
    // Asking counts as the visit: each call flips the answer, so the menu must ask exactly once
    // per visit.
    for (int i = 0; i < 4; ++i) answers.push_back(model->interstitialToShowOnMenu());
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false, true}));
}

TEST_F(GameModelTest, ACompletedMissionBecomesTheCurrentCompletedMission) {
    auto model = readModel();
    std::vector<std::shared_ptr<game::MissionBase>> announced;
    const auto listener = model->currentCompletedMission().bindListener([&](const gaming::BindingEvent& event) {
        announced.push_back(event.data().asObject<game::MissionBase>());
    });
    const auto webs = GameMissions::missionsOf(model->gameMissions().missionsSpiderWeb());
    // One count can complete several missions. A value of 3 completes the first two, which are
    // announced one after the other in list order, and the binding is left holding the last.
    model->gameMissions().verifyMissionsSpiderWeb(3);
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[0], webs[0]);
    EXPECT_EQ(announced[1], webs[1]);
    EXPECT_EQ(model->currentCompletedMission().value(), webs[1]);
}

namespace {

struct TimeCase {
    double ms;
    const char* text;
};

class TimeString : public ::testing::TestWithParam<TimeCase> {};

}  // namespace

TEST_P(TimeString, MinutesAndSeconds) { EXPECT_EQ(GameModel::getTimeString(GetParam().ms), GetParam().text); }

// Milliseconds are cut to whole seconds, not rounded: 59999 gives 00:59 and 75500 gives 75
// seconds, or 01:15. Minutes run on past 59, so 6000000 gives 100:00 with no hours. NaN, negative
// and infinite times all read as 00:00.
INSTANTIATE_TEST_SUITE_P(GameModel, TimeString,
                         ::testing::Values(TimeCase{75500, "01:15"}, TimeCase{59999, "00:59"}, TimeCase{60000, "01:00"},
                                           TimeCase{6000000, "100:00"}, TimeCase{0, "00:00"},
                                           TimeCase{3599999, "59:59"}, TimeCase{std::nan(""), "00:00"},
                                           TimeCase{-5000, "00:00"}, TimeCase{HUGE_VAL, "00:00"}));

TEST(GameModelDate, TheUtcDateIsEightDigitsOfYearMonthAndDay) {
    EXPECT_EQ(GameModel::utcDate(0), "19700101");
    EXPECT_EQ(GameModel::utcDate(951782400000.0), "20000229");   // 2000-02-29T00:00:00Z
    EXPECT_EQ(GameModel::utcDate(951868799999.0), "20000229");   // its last millisecond
    // This and the next value are one millisecond apart, so the day, month and year must all turn
    // over together.
    EXPECT_EQ(GameModel::utcDate(1735689599999.0), "20241231");  // 2024-12-31T23:59:59.999Z
    EXPECT_EQ(GameModel::utcDate(1735689600000.0), "20250101");
}

namespace {

// A started asset framework, so that the model's sound setting reaches a real mixer.
class GameModelSoundTest : public GameModelTest {
protected:
    void SetUp() override {
        core = std::make_unique<pindra::Pindra>(nullptr);
        core->setLayoutContext(768, 1360);
        core->start();
        rt.runFor(1100);
        // A fatal failure in SetUp keeps the test body from running, so mixer() is not reached
        // with a null pointer.
        ASSERT_TRUE(core->audioMixer());
    }
    pindra::AudioMixer& mixer() { return *core->audioMixer(); }

    std::unique_ptr<pindra::Pindra> core;
};

}  // namespace

TEST_F(GameModelSoundTest, ARecordWithoutMuteSoundsReadsAsNotMutedAndRestoresTheVolumes) {
    // Both volumes are silenced before the model is read, so a volume of 1 afterwards can only
    // come from loading the record.
    mixer().setSfxVolume(0);
    mixer().setMusicVolume(0);
    platform::Record record;
    record.setNumber("bestTime", 5000);
    storeRecord(record);
    auto model = readModel();
    EXPECT_FALSE(model->muteSounds());
    EXPECT_DOUBLE_EQ(mixer().sfxVolume(), 1);
    rt.runFor(600);
    EXPECT_DOUBLE_EQ(mixer().musicVolume(), 1) << "the music fades back within half a second";
    EXPECT_DOUBLE_EQ(model->bestTime().value(), 5000);
}

TEST_F(GameModelSoundTest, MutingSilencesEffectsAtOnceAndFadesTheMusic) {
    auto model = readModel();
    model->setMuteSounds(true);
    EXPECT_TRUE(model->muteSounds());
    EXPECT_DOUBLE_EQ(mixer().sfxVolume(), 0);
    // 200 ms falls inside the half-second fade, so the music must be strictly between silent and
    // full; 400 ms more makes 600, past its end.
    rt.runFor(200);
    EXPECT_GT(mixer().musicVolume(), 0);
    EXPECT_LT(mixer().musicVolume(), 1);
    rt.runFor(400);
    EXPECT_DOUBLE_EQ(mixer().musicVolume(), 0);

    model->setMuteSounds(false);
    EXPECT_DOUBLE_EQ(mixer().sfxVolume(), 1);
}
