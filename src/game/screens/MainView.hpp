#pragma once

#include "game/screens/ScreenView.hpp"
#include "game/sounds/GameSoundBundle.hpp"

#include "gaming/navigation/ViewNavigator.hpp"

#include "pindra/assets/AssetState.hpp"

#include "platform/core/LifeToken.hpp"

#include <memory>

namespace platform {
class Timer;
}

namespace game {

// The game's one root screen: it owns the navigator with every screen, pop-up and transition of
// the game, starts on the menu and plays the music through all screens.
class MainView : public ScreenView {
public:
    static constexpr const char* MENU_STATE = "menuState";
    static constexpr const char* GAME_STATE = "gameState";
    // The music starts this long after the first switch, and again this long after activation.
    static constexpr double MUSIC_START_DELAY_MS = 1500;
    static constexpr double MUSIC_RESUME_DELAY_MS = 500;
    static constexpr int MUSIC_LOOPS = 2147483647;

    MainView();
    ~MainView() override;

    GameSoundBundle audioBundle;
    std::shared_ptr<pindra::IAudio> audioEffect;
    bool playing() const { return playing_; }


private:
    void registerViews();
    void registerTransitions();
    void start();
    void screenSwitched();
    void playMusicAfter(double ms);

    pindra::AssetStatePtr menuState_;
    pindra::AssetStatePtr gameState_;
    std::shared_ptr<platform::Timer> musicTimer_;
    bool playing_ = false;
    std::vector<platform::ScopedListener> systemListeners_;
    platform::LifeToken life_;
};

}  // namespace game
