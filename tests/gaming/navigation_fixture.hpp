#pragma once

#include "gaming/components/Sprite.hpp"
#include "gaming/components/classic/StageSprite.hpp"
#include "gaming/core/SystemManager.hpp"
#include "gaming/core/internal/gp_internal.hpp"
#include "gaming/navigation/ViewEvent.hpp"
#include "gaming/navigation/ViewNavigator.hpp"
#include "gaming/navigation/ViewStateEvent.hpp"

#include "pindra/assets/AssetState.hpp"
#include "pindra/async/Completer.hpp"

#include "platform/core/ClassName.hpp"
#include "platform/display/Display.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/RecordingBackend.hpp"

#include "gaming/support/FakeRendererHost.hpp"
#include "gaming/support/FrameworkTest.hpp"

#include <memory>
#include <string>
#include <vector>

namespace gaming::navigation_test {

using Journal = std::vector<std::string>;

// What the screens and the bundles of a test report, in order.
inline Journal& journal() {
    static Journal entries;
    return entries;
}

// A screen that writes every view event it receives as "<name> <event type>".
class JournalScreen : public Sprite {
public:
    explicit JournalScreen(std::string name) : name_(std::move(name)) {
        for (const char* type : {ViewEvent::ADDING_TO_NAVIGATOR, ViewEvent::ADDED_TO_NAVIGATOR,
                                 ViewEvent::REMOVING_FROM_NAVIGATOR, ViewEvent::REMOVED_FROM_NAVIGATOR}) {
            listeners_.emplace_back(addEventListener(type, [this](platform::Event& event) {
                journal().push_back(name_ + " " + event.type());
            }));
        }
    }
    const std::string& screenName() const { return name_; }
    // Asks the navigator for something, as screens do.
    void request(const char* type, const std::string& state = {}) {
        ViewStateEvent event(type, state);
        dispatchEvent(event);
    }

private:
    std::string name_;
    std::vector<platform::ScopedListener> listeners_;
};

struct MenuScreen : JournalScreen {
    MenuScreen() : JournalScreen("menu") {}
};
struct GameScreen : JournalScreen {
    GameScreen() : JournalScreen("game") {}
};
struct ScoreScreen : JournalScreen {
    ScoreScreen() : JournalScreen("score") {}
};
struct PausePopUp : JournalScreen {
    PausePopUp() : JournalScreen("pause") {}
};
struct LoadingScreen : JournalScreen {
    LoadingScreen() : JournalScreen("loading") {}
};

// A bundle whose loads finish when the test says so; it writes "load <name>" and "unload <name>".
class FakeBundle : public pindra::IAssetBundle {
public:
    explicit FakeBundle(std::string name) : name_(std::move(name)) {}
    pindra::FuturePtr load() override {
        journal().push_back("load " + name_);
        pending_.push_back(std::make_shared<pindra::Completer>());
        return pending_.back()->future();
    }
    void unload() override { journal().push_back("unload " + name_); }
    std::string name() const override { return name_; }
    void finishLoads() {
        auto pending = std::move(pending_);
        pending_.clear();
        for (auto& completer : pending) completer->complete();
    }

private:
    std::string name_;
    std::vector<std::shared_ptr<pindra::Completer>> pending_;
};

// A navigator on a container on a stage, with the system manager, the display (for the classic
// layer) and two asset states of fake bundles, as the game has them.
class NavigatorTest : public test_support::FrameworkTest {
protected:
    static constexpr double STAGE_WIDTH = 540;
    static constexpr double STAGE_HEIGHT = 960;

    NavigatorTest() {
        journal().clear();
        gp_internal::setSystemType("android");
        gp_internal::setDefaultFrameRate(60);
        setStage(STAGE_WIDTH, STAGE_HEIGHT);
        manager = std::make_shared<SystemManager>(host);
        gp_internal::setSystemManager(manager);
        container->setActualSize(STAGE_WIDTH, STAGE_HEIGHT);
        container->navigator = navigator;
        stage->addChild(container);
    }
    ~NavigatorTest() override {
        container->navigator.reset();
        journal().clear();
    }

    std::shared_ptr<Sprite> childAt(std::size_t index) const {
        return std::dynamic_pointer_cast<Sprite>(container->getChildAt(index));
    }
    // The screens in the container, bottom first, by name ("cover" for the pop-up cover).
    std::vector<std::string> shown() const {
        std::vector<std::string> names;
        for (const auto& child : container->children()) {
            if (auto screen = std::dynamic_pointer_cast<JournalScreen>(child)) {
                names.push_back(screen->screenName());
            } else if (navigator && child == navigator->poPupCover) {
                names.push_back("cover");
            } else {
                names.push_back(platform::className(*child));
            }
        }
        return names;
    }
    std::shared_ptr<JournalScreen> screen(const std::string& state) const {
        auto viewState = navigator->getViewState(state);
        return viewState ? std::dynamic_pointer_cast<JournalScreen>(viewState->view()) : nullptr;
    }
    void request(const char* type, const std::string& state = {}) {
        ViewStateEvent event(type, state);
        container->dispatchEvent(event);
    }
    void finishLoads() {
        for (auto* bundle : {menuTextures.get(), gameTextures.get(), commonTextures.get()}) bundle->finishLoads();
    }
    // Loads complete on a later frame than the one that finished them.
    void finishLoadsAndStep() {
        finishLoads();
        step(1);
    }
    // Runs frames for `ms` of virtual time.
    void run(double ms) { rt.runFor(ms); }
    Journal takeJournal() { return std::exchange(journal(), {}); }

    test_support::FakeRendererHost host;
    std::shared_ptr<SystemManager> manager;
    platform::Display display{rt, std::make_shared<platform::RecordingBackend>()};
    std::shared_ptr<platform::Stage> stage =
        std::make_shared<platform::Stage>(static_cast<int>(STAGE_WIDTH), static_cast<int>(STAGE_HEIGHT));
    std::shared_ptr<Sprite> container = std::make_shared<Sprite>();
    std::shared_ptr<ViewNavigator> navigator = std::make_shared<ViewNavigator>(container);

    std::shared_ptr<FakeBundle> menuTextures = std::make_shared<FakeBundle>("Menu");
    std::shared_ptr<FakeBundle> gameTextures = std::make_shared<FakeBundle>("Game");
    std::shared_ptr<FakeBundle> commonTextures = std::make_shared<FakeBundle>("Common");
    pindra::AssetStatePtr menuState =
        std::make_shared<pindra::AssetState>("menuState", std::vector<pindra::AssetBundlePtr>{menuTextures, commonTextures});
    pindra::AssetStatePtr gameState =
        std::make_shared<pindra::AssetState>("gameState", std::vector<pindra::AssetBundlePtr>{gameTextures, commonTextures});
};

}  // namespace gaming::navigation_test
