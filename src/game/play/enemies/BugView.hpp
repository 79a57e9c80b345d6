#pragma once

#include "game/model/missions/GameMissions.hpp"
#include "game/play/enemies/EnemyKindView.hpp"

namespace game {

// The bugs killed by taps: each touch takes the kind's share of life, shows the life bar while
// some is left, and the last one kills and counts for the kind's smasher missions. Every touch
// sounds "hit_sound".
class BugView : public EnemyKindView {
public:
    using MissionReport = void (GameMissions::*)(double increment);

    BugView(GameView* game, Kind kind, double lifePerTouch, MissionReport killReport);

    void hit() override;

    double lifePerTouch() const { return lifePerTouch_; }

private:
    double lifePerTouch_;
    MissionReport killReport_;
};

}  // namespace game
