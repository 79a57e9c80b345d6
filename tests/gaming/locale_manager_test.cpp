#include "gaming/locale/LocaleManager.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/files/AppFiles.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace gaming;
namespace fs = std::filesystem;

namespace {

struct LocaleManagerTest : ::testing::Test {
    LocaleManagerTest() {
        fs::create_directories(root / "locale");
        std::ofstream(root / "locale" / "en.xml") << R"(<strings><str key="wave" value="WAVE"/><str key="time" value="Time"/></strings>)";
        std::ofstream(root / "locale" / "ru.xml") << R"(<strings><str key="wave" value="ВОЛНА"/><str key="time" value="Время"/></strings>)";
        std::ofstream(root / "locale" / "broken.xml") << "<strings><str key=";
        platform::AppFiles::setCurrent(root);
        for (const char* code : {"en", "ru"})
            manager->registerBundle(std::make_shared<LocaleBundle>(code, std::string("locale/") + code + ".xml"));
        manager->registerBundle(std::make_shared<LocaleBundle>("xx", "locale/broken.xml"));
        listener = manager->bind([this](const BindingEvent& e) {
            auto bundle = e.data().asObject<LocaleBundle>();
            announced.push_back(bundle ? bundle->locale() : "none");
        });
    }
    test_support::TempFolder folder{"locales"};
    fs::path root = folder.path();
    platform::Runtime rt{platform::RuntimeOptions{.virtualTime = true}};
    std::shared_ptr<LocaleManager> manager = std::make_shared<LocaleManager>();
    std::vector<std::string> announced;
    BindingListener listener;
};

}  // namespace

TEST_F(LocaleManagerTest, SwitchIsAnnouncedOnceAfterTheFileIsRead) {
    manager->setLocale("en");
    rt.runFrame();
    EXPECT_EQ(announced, (std::vector<std::string>{"en"}));
    EXPECT_EQ(manager->localize("${wave} 7"), "WAVE 7");

    manager->setLocale("ru");
    // Until the file is read the old bundle stays current, unloaded: texts keep their placeholders.
    EXPECT_EQ(manager->currentBundle()->locale(), "en");
    EXPECT_EQ(manager->localize("${time} 01:15"), "${time} 01:15");
    EXPECT_EQ(announced.size(), 1u);
    rt.runFrame();
    EXPECT_EQ(announced, (std::vector<std::string>{"en", "ru"}));
    EXPECT_EQ(manager->localize("${time} ${wave}"), "Время ВОЛНА");
}

TEST_F(LocaleManagerTest, SelectingTheCurrentLocaleDoesNothing) {
    manager->setLocale("en");
    rt.runFrame();
    manager->setLocale("en");
    rt.runFrame();
    EXPECT_EQ(announced, (std::vector<std::string>{"en"}));
    EXPECT_EQ(manager->localize("${wave}"), "WAVE");
}

TEST_F(LocaleManagerTest, UnregisteredCodeLeavesNoBundleAndRawTexts) {
    manager->setLocale("en");
    rt.runFrame();
    manager->setLocale("de");
    EXPECT_EQ(announced, (std::vector<std::string>{"en", "none"}));
    EXPECT_EQ(manager->localize("${wave} 7"), "${wave} 7");
}

TEST_F(LocaleManagerTest, ListenerBoundWhileABundleIsCurrentHearsAtOnce) {
    manager->setLocale("en");
    rt.runFrame();
    std::vector<std::string> late;
    auto handle = manager->bind([&](const BindingEvent& e) { late.push_back(e.data().asObject<LocaleBundle>()->locale()); });
    EXPECT_EQ(late, (std::vector<std::string>{"en"}));
    manager->unbind(handle);
    manager->setLocale("ru");
    rt.runFrame();
    EXPECT_EQ(late.size(), 1u);
}

TEST_F(LocaleManagerTest, BrokenFileBringsThePreviousLocaleBack) {
    manager->setLocale("en");
    rt.runFrame();
    platform::LogCapture log;
    manager->setLocale("xx");
    rt.runFrame();  // the broken file is read and refused
    rt.runFrame();  // the English file again
    EXPECT_TRUE(log.contains("Cannot load locale \"xx\" from locale/broken.xml")) << log.text();
    EXPECT_EQ(manager->currentBundle()->locale(), "en");
    EXPECT_EQ(manager->localize("${wave}"), "WAVE");
    // The same bundle came back: announced again so shown texts are localised again.
    EXPECT_EQ(announced, (std::vector<std::string>{"en", "en"}));
}

TEST_F(LocaleManagerTest, BrokenFirstLocaleLeavesRawTexts) {
    platform::LogCapture log;
    manager->setLocale("xx");
    rt.runFrame();
    EXPECT_FALSE(manager->currentBundle());
    EXPECT_EQ(manager->localize("${wave}"), "${wave}");
}

TEST_F(LocaleManagerTest, OnlyTheLatestRequestWins) {
    manager->setLocale("en");
    rt.runFrame();
    manager->setLocale("ru");
    manager->setLocale("en");  // changed mind before Russian arrived
    rt.runFrame();
    EXPECT_EQ(manager->currentBundle()->locale(), "en");
    EXPECT_EQ(manager->localize("${wave}"), "WAVE");
    EXPECT_EQ(announced, (std::vector<std::string>{"en", "en"}));
}
