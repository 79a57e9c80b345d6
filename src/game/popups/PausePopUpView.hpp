#pragma once

#include "game/screens/ScreenView.hpp"

#include <memory>

namespace game {

class AdView;

// Over the game: continue, restart or leave to the menu, under a large cross-promotion picture.
// The game is paused while the pop-up is in the display tree (and stays paused after it while a
// help overlay holds it).
class PausePopUpView : public ScreenView {
public:
    static constexpr double DIMMING_ALPHA = 0.7;

    PausePopUpView();

    const std::shared_ptr<AdView>& adView() const { return adView_; }

private:
    // Opened on the way to a first game, before the game's pictures ever loaded, it was built with
    // blanks for its continue button: it takes them each time it enters.
    void takeContinuePictures();

    std::shared_ptr<AdView> adView_;
    std::shared_ptr<gaming::Button> continueButton_;
};

}  // namespace game
