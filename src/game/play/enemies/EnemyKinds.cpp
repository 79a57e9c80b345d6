#include "game/play/GameFactory.hpp"

namespace game {

// The one place where the enemy kinds join the pools: each kind's class is filed here under its
// key, for example `factory.registerKind<Bug1View>(GameFactory::BUG1);`. A key without a class
// spawns nothing (the factory logs it once).
void registerEnemyKinds(GameFactory& /*factory*/) {}

}  // namespace game
