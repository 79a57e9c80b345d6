#pragma once

// The whole game in a test: a virtual-time runtime, a display drawing nowhere, the installed
// assets, a record folder of the test's own and scripted outside services; the application boots
// on the classic layer as the program does.

#include "game/boot/Waxmoor.hpp"
#include "game/consts/ViewStates.hpp"
#include "game/model/GameModel.hpp"
#include "game/screens/MainView.hpp"
#include "game/sounds/GameSoundBundle.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/components/Button.hpp"
#include "gaming/core/GameGlobals.hpp"
#include "gaming/core/SingletonLocator.hpp"
#include "gaming/core/internal/gp_internal.hpp"
#include "gaming/navigation/ViewStateEvent.hpp"

#include "platform/core/ClassName.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/display/Display.hpp"
#include "platform/files/AppFiles.hpp"
#include "platform/input/PointerInput.hpp"
#include "platform/render/RecordingBackend.hpp"
#include "platform/storage/LocalStore.hpp"

#include "game/support/ScriptedServices.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game_test {

class GameBootTest : public ::testing::Test {
protected:
    static constexpr double FRAME_MS = 1000.0 / 60;
    // Half the design size: the design scale factor is 0.5 and a design unit is half a pixel.
    static constexpr int STAGE_WIDTH = 384;
    static constexpr int STAGE_HEIGHT = 680;

    explicit GameBootTest(platform::DeviceKind kind = platform::DeviceKind::Desktop)
        : rt(platform::RuntimeOptions{.virtualTime = true,
                                      .seed = 7,
                                      .deviceKind = kind,
                                      .stageWidth = STAGE_WIDTH,
                                      .stageHeight = STAGE_HEIGHT}) {
        gaming::SingletonLocator::clear();
        gaming::gp_internal::resetGlobals();
        platform::LocalStore::setCurrent(dataDir.path());
        platform::AppFiles::setCurrent(WAXMOOR_ASSETS_DIR);
        platform::Services::setCurrent({.ads = ads, .analytics = analytics, .links = links});
    }
    ~GameBootTest() override {
        display.classicLayer().removeChildren();
        app.reset();
        // The sounds' state is the process's: the next test's game reads its files again, as a
        // freshly started program does.
        game::GameSoundBundle().unload();
        platform::Services::setCurrent({});
        gaming::SingletonLocator::clear();
        gaming::gp_internal::resetGlobals();
    }

    // Makes the application and attaches it, as the program does at launch.
    void launch() {
        app = std::make_shared<game::Waxmoor>();
        display.classicLayer().addChild(app);
    }
    // Launches and runs until the menu shows; fails the test if it never does.
    void bootToMenu() {
        launch();
        runUntil([this] { return shownScreen() == "MenuView"; }, 20000);
        ASSERT_EQ(shownScreen(), "MenuView");
    }

    void runUntilMs(double ms) { rt.runFor(ms - rt.msSinceLaunch()); }
    void runMs(double ms) { rt.runFor(ms); }
    // Runs frames until the condition holds or `maxMs` have passed.
    template <class Condition>
    void runUntil(Condition condition, double maxMs) {
        const double end = rt.msSinceLaunch() + maxMs;
        while (!condition() && rt.msSinceLaunch() < end) rt.runFor(FRAME_MS);
    }

    std::shared_ptr<game::MainView> mainView() const {
        return app ? std::dynamic_pointer_cast<game::MainView>(app->mainView()) : nullptr;
    }
    // The class names of the main view's children, bottom first.
    std::vector<std::string> shownChildren() const {
        std::vector<std::string> names;
        if (const auto main = mainView())
            for (const auto& child : main->children()) names.push_back(platform::className(*child));
        return names;
    }
    // The top screen that is not a pop-up, cover or intermediate, by class name.
    std::string shownScreen() const {
        const auto main = mainView();
        if (!main || !main->navigator->currentViewState) return "";
        const auto& view = main->navigator->currentViewState->view();
        return view && view->parent() == main.get() ? platform::className(*view) : "";
    }
    std::string openPopUp() const {
        const auto main = mainView();
        if (!main || !main->navigator->currentPopUpState()) return "";
        const auto& view = main->navigator->currentPopUpState()->view();
        return view && view->parent() == main.get() ? platform::className(*view) : "";
    }
    // The pop-up of that state as made so far (none before its first opening).
    std::shared_ptr<gaming::Sprite> popUpView(const std::string& state) const {
        const auto viewState = mainView()->navigator->getViewState(state);
        return viewState ? viewState->view() : nullptr;
    }
    bool coverShown() const {
        const auto& cover = mainView()->navigator->poPupCover;
        return cover && cover->parent() == mainView().get();
    }
    template <class View>
    std::shared_ptr<View> screen(const std::string& state) const {
        const auto viewState = mainView()->navigator->getViewState(state);
        return viewState ? std::dynamic_pointer_cast<View>(viewState->view()) : nullptr;
    }
    void request(const char* type, const std::string& state) {
        gaming::ViewStateEvent event(type, state);
        mainView()->dispatchEvent(event);
    }
    // A touch pressed and released at the centre of the object, over two frames.
    void tap(const platform::DisplayObject& object) {
        const auto bounds = object.getBounds(nullptr);
        const float x = float(bounds.x + bounds.width / 2), y = float(bounds.y + bounds.height / 2);
        rt.pointers().push({platform::PointerEvent::Kind::Down, 0, x, y});
        rt.runFor(FRAME_MS);
        rt.pointers().push({platform::PointerEvent::Kind::Up, 0, x, y});
        rt.runFor(FRAME_MS);
    }
    // The first button under `root` whose up picture is the atlas region of that name.
    static std::shared_ptr<gaming::Button> buttonShowing(const platform::DisplayObject& root,
                                                         const std::string& region) {
        const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&root);
        if (!container) return nullptr;
        for (const auto& child : container->children()) {
            if (auto button = std::dynamic_pointer_cast<gaming::Button>(child);
                button && button->upState() && button->upState()->name() == region)
                return button;
            if (auto found = buttonShowing(*child, region)) return found;
        }
        return nullptr;
    }
    // Taps the button showing that region under `root`; fails the test when there is none.
    void tapButton(const platform::DisplayObject& root, const std::string& region) {
        const auto button = buttonShowing(root, region);
        ASSERT_NE(button, nullptr) << region;
        tap(*button);
    }
    // Loads the game's textures, as playing a game first would.
    void loadGameTextures() {
        bool loaded = false;
        game::GameTextures().load()->then([&] { loaded = true; });
        runUntil([&] { return loaded; }, 20000);
        ASSERT_TRUE(loaded);
    }
    // Leaves the menu for the credits and comes back: one more visit.
    void visitMenuAgain() {
        request(gaming::ViewStateEvent::SWITCH_TO_STATE, game::ViewStates::CREDITS);
        runMs(FRAME_MS);
        request(gaming::ViewStateEvent::SWITCH_TO_STATE, game::ViewStates::MENU);
        runMs(FRAME_MS);
    }
    // Stores a record before launch, as an earlier run left it.
    static void storeRecord(const platform::Record& record) {
        platform::LocalStore::current().write(game::GameModel::PATH, record);
    }
    // A record of an earlier run that chose English, so the first-start prompt stays away.
    static void storeEarlierRun(const std::function<void(platform::Record&)>& more = {}) {
        platform::Record record;
        record.setText("locale", "en");
        if (more) more(record);
        storeRecord(record);
    }
    void pressBack() {
        rt.pressBackKey();
        rt.runFor(FRAME_MS);
    }
    std::shared_ptr<game::GameModel> model() const { return game::GameModel::getInstance(); }
    platform::Record storedRecord() const { return platform::LocalStore::current().read(game::GameModel::PATH); }

    platform::Runtime rt;
    waxmoor_test::TempFolder dataDir{"game"};
    std::shared_ptr<ScriptedInterstitialAds> ads = std::make_shared<ScriptedInterstitialAds>();
    std::shared_ptr<RecordingLinkOpener> links = std::make_shared<RecordingLinkOpener>();
    // Supported: it writes its journal into the record folder.
    std::shared_ptr<platform::AnalyticsJournal> analytics =
        std::make_shared<platform::AnalyticsJournal>("UA-TEST-1", dataDir.path() / "analytics.jsonl");
    platform::Display display{rt, std::make_shared<platform::RecordingBackend>()};
    std::shared_ptr<game::Waxmoor> app;
};

}  // namespace game_test
