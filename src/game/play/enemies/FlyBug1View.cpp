/*
 * Starts the flight to the hive, then arranges the help.
 */
#include "game/play/enemies/FlyBug1View.hpp"

#include "game/play/GameFactory.hpp"
#include "game/play/help/HelpView3.hpp"
#include "game/textures/GameTextures.hpp"

namespace game {

FlyBug1View::FlyBug1View(GameView* game)
    : BugView(game, {GameFactory::FLY_BUG1, GameTextures().flyBug1(), 36, 5000, 20, GameSoundBundle::FLY_BUG1_SOUND},
              50, &GameMissions::verifyMissionsFlyingBugSmasher) {}

void FlyBug1View::go() {
    EnemyView::go();
    flyToTheHive("easeIn");
    // While the help is unlearned, the bug flies on during the wait but cannot be touched.
    arrangeHelp<HelpView3>(HELP_DELAY);
}

}  // namespace game
