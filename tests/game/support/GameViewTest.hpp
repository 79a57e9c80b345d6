#pragma once

// A game screen on a test stage, as the navigator shows it: the game model and locales of
// GameModelTest, the asset framework started on a stage of the test's size and density, the game
// textures and sounds loaded, the GoodDog font registered, and the screen added at 100 % of a main
// view on a stage that receives touches and every frame's "enterFrame". Sounds stay playing until
// stopped, so a test can tell what was played. Every help starts out learned, so that no overlay
// interrupts play; a test of an overlay forgets its flag first (`forgetHelp`).

#include "game/play/GameView.hpp"
#include "game/sounds/GameSoundBundle.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/components/Sprite.hpp"
#include "gaming/core/internal/gp_internal.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

#include "pindra/Pindra.hpp"
#include "pindra/async/Future.hpp"
#include "pindra/audio/SFXDefault.hpp"
#include "pindra/audio/SFXPool.hpp"

#include "platform/display/Stage.hpp"
#include "platform/input/TouchProcessor.hpp"
#include "platform/sound/SoundDevice.hpp"
#include "platform/text/BitmapFont.hpp"

#include "GameModelTest.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game_test {

namespace shown {
// Named as the game's own main view, so that what reads the display tree finds the screens on it.
class MainView : public gaming::Sprite {};
}  // namespace shown

struct TestScreen {
    int width = 360;
    int height = 640;
    double dpi = 240;
};

class GameViewTest : public GameModelTest {
protected:
    static constexpr double FRAME_MS = 1000.0 / 60;
    static constexpr std::uint64_t SEED = 7;

    explicit GameViewTest(TestScreen screen = {}) : screen_(screen) {
        platform::SoundDevice::instance().holdOutput(true);
        rt.setStageSize(screen.width, screen.height);
        setStage(screen.width, screen.height);
        setDesign(768, 1360);
        gaming::gp_internal::setDpi(screen.dpi);
        gaming::gp_internal::setDesignDPI(240);
        gaming::gp_internal::refreshContentScaleFactor();
        platform::BitmapFont::registerFont(platform::BitmapFont::load("fonts/GoodDog.fnt"));

        core = std::make_unique<pindra::Pindra>(nullptr);
        core->setLayoutContext(768, 1360);
        core->start();
        rt.runFor(1100);
        load(textures);
        load(sounds);
        model = readModel();
        for (int help = 1; help <= game::GameModel::HELP_OVERLAY_COUNT; ++help) model->setHelpShowed(help, true);
        rt.seed(SEED);

        stage = std::make_shared<platform::Stage>(screen.width, screen.height);
        mainView = std::make_shared<shown::MainView>();
        stage->addChild(mainView);
        mainView->setActualSize(screen.width, screen.height);
        enterFrame_ = rt.addPhaseHandler(platform::FramePhase::EnterFrame,
                                         [this](double seconds) { stage->broadcastEnterFrame(seconds); });
        game = std::make_shared<game::GameView>();
    }

    ~GameViewTest() override {
        rt.removePhaseHandler(enterFrame_);
        game->removeFromParent();
        game.reset();
        mainView.reset();
        stage.reset();
        silenceSounds();
        platform::SoundDevice::instance().holdOutput(false);
        platform::BitmapFont::clearRegistry();
    }

    // The screen enters the stage, as the navigator shows it: a game starts.
    void startGame() { mainView->addElement(game, {gaming::$width(100).pct(), gaming::$height(100).pct()}); }
    // The screen leaves the stage: the game ends.
    void leaveGame() { game->removeFromParent(); }
    void forgetHelp(int help) { model->setHelpShowed(help, false); }
    // Runs frames for `ms` of virtual time.
    void play(double ms) { rt.runFor(ms); }

    // Touches in stage pixels, delivered at once.
    void touchDown(double x, double y, int id = 1) { pointer(platform::PointerEvent::Kind::Down, x, y, id); }
    void touchUp(double x, double y, int id = 1) { pointer(platform::PointerEvent::Kind::Up, x, y, id); }
    void tap(double x, double y, int id = 1) {
        touchDown(x, y, id);
        touchUp(x, y, id);
    }
    void tap(const platform::DisplayObject& object) {
        const platform::Rectangle bounds = object.getBounds(stage.get());
        tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    }

    // Whether a player of the effect is sounding; `silenceSounds` stops them all.
    bool sounding(const char* id) const {
        const auto pool = std::dynamic_pointer_cast<pindra::SFXPool>(sounds.getAudio(id));
        if (!pool) return false;
        for (const auto& player : pool->players()) {
            const auto* effect = dynamic_cast<const pindra::SFXDefault*>(player.get());
            if (effect && effect->channel().playing()) return true;
        }
        return false;
    }
    void silenceSounds() {
        for (const auto& effect : game::GameSoundBundle::EFFECTS) {
            if (const auto audio = sounds.getAudio(effect.id)) audio->stop();
        }
    }

    // How many children of the screen are of that type.
    template <class T>
    std::size_t countOnScreen() const {
        std::size_t count = 0;
        for (const auto& child : game->children()) count += dynamic_cast<const T*>(child.get()) != nullptr;
        return count;
    }

    const TestScreen& screen() const { return screen_; }

    std::unique_ptr<pindra::Pindra> core;
    game::GameTextures textures;
    game::GameSoundBundle sounds;
    std::shared_ptr<game::GameModel> model;
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<gaming::Sprite> mainView;
    platform::TouchProcessor touches;
    std::shared_ptr<game::GameView> game;

private:
    template <class Bundle>
    void load(Bundle& bundle) {
        bool done = false;
        bundle.load()->then([&] { done = true; });
        for (int frame = 0; frame < 3000 && !done; ++frame) rt.runFor(FRAME_MS);
        if (!done) ADD_FAILURE() << "a bundle did not load";
    }
    void pointer(platform::PointerEvent::Kind kind, double x, double y, int id) {
        touches.process({{kind, id, static_cast<float>(x), static_cast<float>(y)}}, stage.get());
    }

    TestScreen screen_;
    std::uint64_t enterFrame_ = 0;
};

}  // namespace game_test
