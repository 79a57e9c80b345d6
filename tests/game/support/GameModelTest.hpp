#pragma once

// A game model on a virtual-time runtime with a lifecycle manager of an Android device, its
// records in a folder of the test's own, and the game's three locales registered from the
// installed files with "en" selected, as the application does before the model exists.

#include "game/model/GameModel.hpp"

#include "gaming/core/SystemManager.hpp"
#include "gaming/locale/LocaleManager.hpp"

#include "gaming/support/FakeRendererHost.hpp"
#include "gaming/support/FrameworkTest.hpp"

#include "platform/files/AppFiles.hpp"
#include "platform/storage/LocalStore.hpp"

#include <fstream>
#include <memory>
#include <string>

namespace game_test {

class GameModelTest : public gaming::test_support::FrameworkTest {
protected:
    GameModelTest() {
        gaming::gp_internal::setSystemType(gaming::SystemType::ANDROID);
        gaming::gp_internal::setDefaultFrameRate(60);
        manager = std::make_shared<gaming::SystemManager>(host);
        gaming::gp_internal::setSystemManager(manager);
        platform::AppFiles::setCurrent(WAXMOOR_ASSETS_DIR);
        auto locales = gaming::LocaleManager::getInstance();
        for (const char* code : {"en", "ru", "ua"}) {
            locales->registerBundle(std::make_shared<gaming::LocaleBundle>(code, std::string("locale/") + code + ".xml"));
        }
        locales->setLocale("en");
        rt.runFor(100);
    }

    // The model as a first call of getInstance makes it, after its first read (one frame later).
    std::shared_ptr<game::GameModel> readModel() {
        auto model = game::GameModel::getInstance();
        rt.runFrame();
        return model;
    }
    static void storeRecord(const platform::Record& record) {
        platform::LocalStore::current().write(game::GameModel::PATH, record);
    }
    static void storeRecordText(const std::string& json) {
        const auto file = platform::LocalStore::current().fileOf(game::GameModel::PATH);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    // The code of the current locale once pending locale files are read; empty for none.
    std::string currentLocale() {
        rt.runFor(100);
        const auto bundle = gaming::LocaleManager::getInstance()->currentBundle();
        return bundle && bundle->isLoaded() ? bundle->locale() : "";
    }
    static platform::Record storedRecord() { return platform::LocalStore::current().read(game::GameModel::PATH); }

    gaming::test_support::FakeRendererHost host;
    std::shared_ptr<gaming::SystemManager> manager;
};

}  // namespace game_test
