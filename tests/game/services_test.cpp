/*
 * Exercises the device services on a runtime with virtual time: the analytics journal, the opener
 * of web links and the defaults in force before a game chooses its own. The journal tests write
 * into a temporary folder and read the file back as JSON, one object a line. The link tests put a
 * recorder behind the opener and compare what reached it with what was asked for.
 */
#include "game/screens/GameURLs.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/services/Services.hpp"

#include "game/support/ScriptedServices.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using namespace game;

namespace {

// A missing file gives an empty list, while a line that is not JSON makes parse throw and so fails
// the test.
std::vector<nlohmann::json> linesOf(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

struct ServicesTest : ::testing::Test {
    // The current services are shared by the whole process, so a recorder set by one test is
    // dropped here, before the next one looks at the defaults.
    ~ServicesTest() override { platform::Services::setCurrent({}); }
    platform::Runtime rt{platform::RuntimeOptions{.virtualTime = true}};
    waxmoor_test::TempFolder folder{"services"};
};

}  // namespace

TEST_F(ServicesTest, AnalyticsWithoutAPropertyIsUnsupportedAndWritesNothing) {
    platform::AnalyticsJournal analytics("", folder / "analytics.jsonl");
    EXPECT_FALSE(analytics.isSupported());
    analytics.setDispatchInterval(20);
    // A tracker is handed out and takes calls even when analytics is unsupported.
    analytics.getTracker("")->trackScreenView("Application");
    EXPECT_FALSE(std::filesystem::exists(analytics.file()));
}

TEST_F(ServicesTest, AnalyticsJournalsEveryCallAsOneLine) {
    // The test does not create the folder "deeper"; the journal has to.
    platform::AnalyticsJournal analytics("UA-1", folder / "deeper" / "analytics.jsonl");
    ASSERT_TRUE(analytics.isSupported());
    analytics.setDebug(true);
    rt.runFor(100);
    const auto tracker = analytics.getTracker("UA-1");
    tracker->setCustomMetric(1, 2.5);
    const auto lines = linesOf(analytics.file());
    // One line for each of the three calls: neither the constructor nor isSupported() leaves one.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["call"], "setDebug");
    EXPECT_EQ(lines[0]["debug"], true);
    EXPECT_EQ(lines[0]["ms"], 0);
    EXPECT_EQ(lines[1]["call"], "getTracker");
    EXPECT_EQ(lines[2]["call"], "setCustomMetric");
    EXPECT_EQ(lines[2]["tracker"], "UA-1");
    EXPECT_EQ(lines[2]["value"], 2.5);
    // setDebug came before runFor(100) and is stamped 0; this call came after it, so its stamp is
    // at least 100.
    EXPECT_GE(lines[2]["ms"].get<double>(), 100);
}

TEST_F(ServicesTest, AnUnwritableJournalIsLoggedOnceAndNothingFails) {
    // A folder stands where the journal should be.
    std::filesystem::create_directories(folder / "analytics.jsonl");
    platform::AnalyticsJournal analytics("UA-1", folder / "analytics.jsonl");
    platform::LogCapture log;
    analytics.setDebug(false);
    analytics.setDebug(false);
    const std::string line = "Cannot write the analytics journal";
    const auto first = log.text().find(line);
    ASSERT_NE(first, std::string::npos) << log.text();
    // The search resumes one character after the first hit, so the second failed write must not
    // have logged the line again.
    EXPECT_EQ(log.text().find(line, first + 1), std::string::npos);
}

TEST_F(ServicesTest, TheRuntimeLinkOpenerHandsOnOnlyWebLinks) {
    std::vector<std::string> handedOn;
    rt.setLinkOpener([&](const std::string& url) {
        handedOn.push_back(url);
        return true;
    });
    platform::RuntimeLinkOpener opener;
    EXPECT_TRUE(opener.open("https://example.org/waxmoor"));
    EXPECT_TRUE(opener.open("http://example.org/"));
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    EXPECT_FALSE(opener.open("javascript:alert(1)"));
    // Refused links return false and are missing here, so they never got as far as the runtime's
    // opener.
    EXPECT_EQ(handedOn, (std::vector<std::string>{"https://example.org/waxmoor", "http://example.org/"}));
}

TEST_F(ServicesTest, AGameLinkOpensThroughTheDevicesOpenerOnlyWhenConfigured) {
    auto links = std::make_shared<game_test::RecordingLinkOpener>();
    platform::Services::setCurrent({.links = links});
    {
        platform::LogCapture log;
        EXPECT_FALSE(GameURLs::open({"EMPTY_URL", ""}));
        EXPECT_TRUE(log.contains("The link EMPTY_URL is not configured in this build: nothing opens")) << log.text();
    }
    EXPECT_TRUE(GameURLs::open({"SOME_URL", "https://example.org/store"}));
    // Only the second link is recorded: the first was refused before it reached the opener.
    EXPECT_EQ(links->opened, std::vector<std::string>{"https://example.org/store"});
}

TEST_F(ServicesTest, UntilChosenThereIsNoAdvertisingNorAnalytics) {
    const auto& services = platform::Services::current();
    EXPECT_FALSE(services.ads->isSupported());
    EXPECT_FALSE(services.analytics->isSupported());
    EXPECT_TRUE(services.links->isSupported());
}
