#pragma once

#include "game/screens/ScreenView.hpp"

#include <memory>

namespace game {

class AdView;
class GameModel;

// After a game: the time survived, a new best time when it beats the old one (stored at once), a
// restart, a return to the menu and a small cross-promotion picture.
class ScoreView : public ScreenView {
public:
    ScoreView();

    const std::shared_ptr<gaming::TextField>& scoreLabel() const { return scoreLabel_; }
    const std::shared_ptr<AdView>& adView() const { return adView_; }

private:
    void entered();

    std::shared_ptr<GameModel> gameModel_;
    std::shared_ptr<gaming::TextField> scoreLabel_;
    std::shared_ptr<AdView> adView_;
};

}  // namespace game
