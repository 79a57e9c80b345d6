#pragma once

#include "game/model/missions/MissionBase.hpp"

#include "gaming/components/Sprite.hpp"
#include "gaming/components/TextField.hpp"

#include <memory>

namespace game {

class GameView;

// The banner of a mission just completed: the help panel with the mission's completion text,
// shown at the top of the game screen for 5000 ms of real time, also while the game is paused.
// It sits in the top row between the time and wave panel and the pause button, shrunk to the
// room there, and never covers the pause button. A later banner lies over an earlier one.
class MissionCompletedPopUpView : public gaming::Sprite {
public:
    static constexpr double SHOW_MS = 5000;

    MissionCompletedPopUpView(GameView& game, const std::shared_ptr<MissionBase>& mission);

    // Adds the banner to the game screen and takes it out again 5000 ms later.
    void show();
    // Takes the banner out of its parent, if it has one.
    void release();

    const gaming::TextField& missionCompletedLabel() const { return *missionCompletedLabel_; }

private:
    GameView& game_;
    std::shared_ptr<gaming::TextField> missionCompletedLabel_;
};

}  // namespace game
