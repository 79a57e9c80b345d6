/*
 * Hands its own numbers to the first ground bug's constructor and adds no behaviour.
 */
#include "game/play/enemies/Bug2View.hpp"

#include "game/play/GameFactory.hpp"
#include "game/textures/GameTextures.hpp"

namespace game {

Bug2View::Bug2View(GameView* game)
    : Bug1View(game, {GameFactory::BUG2, GameTextures().bug2(), 8, 15000, 50, GameSoundBundle::BUG1_SOUND}, 20) {}

}  // namespace game
