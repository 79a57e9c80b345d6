/*
 * Flies in with a bouncing fall and arranges no help. It uses the first flying bug's loop, so
 * silencing either kind silences both.
 */
#include "game/play/enemies/FlyBug2View.hpp"

#include "game/play/GameFactory.hpp"
#include "game/textures/GameTextures.hpp"

namespace game {

FlyBug2View::FlyBug2View(GameView* game)
    : BugView(game, {GameFactory::FLY_BUG2, GameTextures().flyBug2(), 60, 10000, 40, GameSoundBundle::FLY_BUG1_SOUND},
              10, &GameMissions::verifyMissionsFlyingBugSmasher) {}

void FlyBug2View::go() {
    EnemyView::go();
    flyToTheHive("easeInOutBounce");
}

}  // namespace game
