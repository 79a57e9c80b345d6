/*
 * Turns each touch into lost life; the hit that brings it to zero or below ends the walk, kills,
 * silences the loop and reports one kill.
 */
#include "game/play/enemies/BugView.hpp"

#include "game/play/GameView.hpp"

namespace game {

BugView::BugView(GameView* game, Kind kind, double lifePerTouch, MissionReport killReport)
    : EnemyKindView(game, std::move(kind)), lifePerTouch_(lifePerTouch), killReport_(killReport) {}

void BugView::hit() {
    setLife(life() - lifePerTouch_);
    if (life() <= 0) {
        stopWalk();
        kill();
        stopLoopingSound();
        (game().model().gameMissions().*killReport_)(1);
    } else {
        showLife();
    }
    sounds.playHit();
}

}  // namespace game
