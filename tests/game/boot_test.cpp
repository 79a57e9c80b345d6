/*
 * Boots the whole application on the fixture's runtime and checks what the boot shows and what it
 * leaves behind. The first test steps frame by frame through the splashes to the menu; the others
 * mostly let `bootToMenu()` do that, then read the stored record, the advertising double or the
 * analytics journal. Anything that has to influence the boot, such as an earlier record or
 * `ads->supported`, is set before the launch, because start-up already acts on it.
 */
#include "game/boot/CompanySplash.hpp"
#include "game/boot/GameSplash.hpp"
#include "game/screens/MenuView.hpp"

#include "gaming/consts/AppConsts.hpp"

#include "platform/core/Log.hpp"

#include "game/support/GameBootTest.hpp"

#include <nlohmann/json.hpp>

#include <fstream>

using namespace game;
using game_test::GameBootTest;

namespace {

// What the classic layer shows under the application: the splashes, by class.
std::vector<std::string> splashesShown(const Waxmoor& app) {
    // Only direct children count, in the order the application holds them; an empty result means
    // that no splash is left.
    std::vector<std::string> names;
    for (const auto& child : app.children()) names.push_back(platform::className(*child));
    return names;
}

}  // namespace

TEST_F(GameBootTest, TheBootRunsThroughBothSplashesToTheMenu) {
    launch();
    EXPECT_EQ(splashesShown(*app), std::vector<std::string>{"CompanySplash"});
    // The checks sit one frame either side of 2000 ms, so they don't depend on which side of the
    // limit a frame falling exactly on it would land.
    runUntilMs(2000 - FRAME_MS);
    EXPECT_EQ(splashesShown(*app), std::vector<std::string>{"CompanySplash"});
    EXPECT_EQ(app->rendererInstance(), nullptr);

    runUntilMs(2000 + FRAME_MS);
    EXPECT_EQ(splashesShown(*app), std::vector<std::string>{"GameSplash"});
    ASSERT_NE(app->rendererInstance(), nullptr);
    EXPECT_TRUE(app->rendererInstance()->isStarted());

    // The main view comes once the first bundles have loaded; the menu and the splash's leaving
    // follow one frame later, never before the splash's 1000 ms are over.
    runUntil([this] { return app->mainView() != nullptr; }, 20000);
    ASSERT_NE(mainView(), nullptr);
    // The main view exists for one frame without a screen, and the splash still covers it.
    EXPECT_EQ(shownScreen(), "");
    EXPECT_EQ(splashesShown(*app), std::vector<std::string>{"GameSplash"});
    const double mainViewSetMs = rt.msSinceLaunch();
    runMs(FRAME_MS);
    EXPECT_EQ(shownScreen(), "MenuView");
    // Loading time decides which limit applies. With the main view set at 3400 ms, the splash's
    // time is already over and it leaves with the next frame; set at 2500 ms, it has to stay until
    // 3000 ms.
    if (mainViewSetMs + FRAME_MS >= 3000) {
        EXPECT_TRUE(splashesShown(*app).empty());
    } else {
        runUntilMs(3000 - FRAME_MS);
        EXPECT_EQ(splashesShown(*app), std::vector<std::string>{"GameSplash"});
        runUntilMs(3000 + FRAME_MS);
        EXPECT_TRUE(splashesShown(*app).empty());
    }
    EXPECT_TRUE(app->splashes().empty());
}

namespace {

// Every line of the analytics journal, in order.
std::vector<nlohmann::json> journalLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto entry = nlohmann::json::parse(line);
        // The time stamp differs between runs; without it, whole entries can be compared with
        // `==`.
        entry.erase("ms");
        lines.push_back(std::move(entry));
    }
    return lines;
}

}  // namespace

TEST_F(GameBootTest, TheFirstBootStoresTheRecordWithItsDefaultsAndStartDate) {
    bootToMenu();
    // Closed before any game: the record is there all the same.
    const platform::Record record = storedRecord();
    EXPECT_EQ(record.getText("startDate"), model()->startDate());
    EXPECT_EQ(model()->startDate(), GameModel::utcDate(rt.wallClockMs()));
    EXPECT_EQ(record.getBool("muteSounds"), false);
    EXPECT_EQ(record.getBool("userRatedApplication"), false);
    for (int overlay = 1; overlay <= GameModel::HELP_OVERLAY_COUNT; ++overlay)
        EXPECT_EQ(record.getBool("help" + std::to_string(overlay) + "Showed"), false) << overlay;
}

TEST_F(GameBootTest, AStoredStartDateIsKeptAcrossBoots) {
    // A fixed past date can't be mistaken for the one a first boot would store.
    storeEarlierRun([](platform::Record& record) { record.setText("startDate", "20240102"); });
    bootToMenu();
    EXPECT_EQ(storedRecord().getText("startDate"), "20240102");
}

TEST_F(GameBootTest, StartUpInitialisesAdvertisingAndAsksForOneInterstitialAfterTheMainView) {
    launch();
    EXPECT_EQ(ads->initializedWith, std::vector<std::string>{gaming::AppConsts::INTERSTITIAL_AD_ID});
    runUntil([this] { return app->mainView() != nullptr; }, 20000);
    // The request is not made with the main view but one frame later, so the count goes from none
    // to one across a single frame.
    EXPECT_TRUE(ads->requests.empty());
    runMs(FRAME_MS);
    ASSERT_EQ(ads->requests.size(), 1u);
    EXPECT_EQ(ads->requests[0].adUnitId, gaming::AppConsts::INTERSTITIAL_AD_ID);
    EXPECT_FALSE(ads->requests[0].showOnArrival);
}

TEST_F(GameBootTest, UnsupportedAdvertisingIsLoggedOnceAndNeverCalled) {
    ads->supported = false;
    // The capture has to exist before the boot, which is when the message may first be logged.
    platform::LogCapture log;
    bootToMenu();
    // Two more visits to the menu, the second of which would ask for an interstitial.
    visitMenuAgain();
    visitMenuAgain();
    EXPECT_TRUE(ads->initializedWith.empty());
    EXPECT_TRUE(ads->requests.empty());
    const std::string line = "Interstitial advertising is not supported on this platform";
    const auto first = log.text().find(line);
    ASSERT_NE(first, std::string::npos) << log.text();
    // Searching again from just past the first match finds only a repeat, so `npos` here means
    // exactly one message.
    EXPECT_EQ(log.text().find(line, first + 1), std::string::npos) << log.text();
}

TEST_F(GameBootTest, StartUpReportsToAnalyticsInOrder) {
    bootToMenu();
    const std::string tracker = gaming::AppConsts::GA_TRACKER_ID;
    // Each inner list of pairs starting with a string becomes a JSON object. Comparing the whole
    // vector checks order and number too: an extra call fails the test as surely as a missing one.
    const std::vector<nlohmann::json> expected{
        {{"call", "setDispatchInterval"}, {"seconds", 20}},
        {{"call", "setDebug"}, {"debug", false}},
        {{"call", "getTracker"}, {"tracker", tracker}},
        {{"call", "setAppName"}, {"tracker", tracker}, {"name", "Waxmoor"}},
        {{"call", "setCustomDimension"}, {"tracker", tracker}, {"index", 1}, {"value", model()->startDate()}},
        {{"call", "trackScreenView"}, {"tracker", tracker}, {"screen", "Application"}},
    };
    EXPECT_EQ(journalLines(analytics->file()), expected);
}

TEST_F(GameBootTest, OnlyAnArrivedInterstitialIsShownAndCounted) {
    bootToMenu();
    // The boot has already written to the journal, so new entries are counted from here. With the
    // six start-up entries, the metric is `lines[6]`, the screen view `lines[7]` and the new size
    // 8.
    const auto before = journalLines(analytics->file()).size();
    ads->deliver(platform::AdKind::Banner);
    EXPECT_EQ(ads->shown, 0);
    EXPECT_EQ(journalLines(analytics->file()).size(), before);

    ads->deliver(platform::AdKind::Interstitial);
    EXPECT_EQ(ads->shown, 1);
    const auto lines = journalLines(analytics->file());
    ASSERT_EQ(lines.size(), before + 2);
    EXPECT_EQ(lines[before]["call"], "setCustomMetric");
    EXPECT_EQ(lines[before]["index"], 1);
    EXPECT_EQ(lines[before]["value"], 1);
    EXPECT_EQ(lines[before + 1]["screen"], "Interstitial");
}

TEST_F(GameBootTest, AnAdvertisementThatFailsIsOnlyLogged) {
    bootToMenu();
    // Capturing starts after the boot, so the text found comes from the failure itself.
    platform::LogCapture log;
    ads->fail("no fill");
    EXPECT_TRUE(log.contains("ERROR receiving ad, reason: 'no fill'")) << log.text();
    EXPECT_EQ(ads->shown, 0);
    EXPECT_EQ(shownScreen(), "MenuView");
}
