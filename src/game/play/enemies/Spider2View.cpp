/*
 * Reuses the first spider whole, changing its pool key, pictures, drop time and honey.
 */
#include "game/play/enemies/Spider2View.hpp"

#include "game/play/GameFactory.hpp"
#include "game/textures/GameTextures.hpp"

namespace game {

Spider2View::Spider2View(GameView* game)
    : Spider1View(game, {GameFactory::SPIDER2, GameTextures().spider2(), DEFAULT_FRAME_RATE, 2000, 120, nullptr}) {}

}  // namespace game
