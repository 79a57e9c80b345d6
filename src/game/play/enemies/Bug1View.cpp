/*
 * Gives a ground bug its numbers and sends it crawling to the hive, with help 2 arranged to
 * follow. Full life as the life per touch is what makes one tap enough.
 */
#include "game/play/enemies/Bug1View.hpp"

#include "game/play/GameFactory.hpp"
#include "game/play/help/HelpView2.hpp"
#include "game/textures/GameTextures.hpp"

namespace game {

Bug1View::Bug1View(GameView* game)
    : Bug1View(game, {GameFactory::BUG1, GameTextures().bug1(), 24, 5000, 10, GameSoundBundle::BUG1_SOUND},
               FULL_LIFE) {}

Bug1View::Bug1View(GameView* game, Kind kind, double lifePerTouch)
    : BugView(game, std::move(kind), lifePerTouch, &GameMissions::verifyMissionsGroundBugSmasher) {}

void Bug1View::go() {
    EnemyView::go();
    crawlToTheHive();
    arrangeHelp<HelpView2>(HELP_DELAY);
}

}  // namespace game
