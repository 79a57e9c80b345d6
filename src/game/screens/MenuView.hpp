#pragma once

#include "game/screens/ScreenView.hpp"

#include "gaming/binding/Bindable.hpp"
#include "gaming/components/ToggleButton.hpp"

#include <memory>

namespace platform {
class Timer;
}

namespace game {

class GameModel;

// The home screen: the title and the best time; play, missions, credits, sound, language, the
// maker's pages and, except on iOS, exit. It asks for a rating once per run after 90 s and for an
// interstitial advertisement on every second visit.
class MenuView : public ScreenView {
public:
    // The first start asks for a language this long after the menu is built.
    static constexpr double LOCALE_PROMPT_DELAY_MS = 400;
    // The rate prompt comes at the first visit after this much running time.
    static constexpr double RATE_PROMPT_AFTER_MS = 90000;

    MenuView();
    ~MenuView() override;

    const std::shared_ptr<gaming::TextField>& bestScoreLabel() const { return bestScoreLabel_; }
    const std::shared_ptr<gaming::ToggleButton>& soundToggle() const { return soundToggle_; }
    // None on iOS.
    const std::shared_ptr<gaming::Button>& exitButton() const { return exitButton_; }


private:
    void build();
    void promptForLocaleOnFirstStart();
    void entered();

    std::shared_ptr<GameModel> gameModel_;
    std::shared_ptr<gaming::TextField> bestScoreLabel_;
    std::shared_ptr<gaming::ToggleButton> soundToggle_;
    std::shared_ptr<gaming::Button> exitButton_;
    gaming::BindingListener bestTimeListener_;
    std::shared_ptr<platform::Timer> localePrompt_;
};

}  // namespace game
