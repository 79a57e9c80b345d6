/*
 * Fills the given factory with one class for each pool key. Bug2View, for example, is registered
 * under BUG2, and its constructor names BUG2 again as its poolKey; the two have to agree, or an
 * enemy would carry a different key from the one it is registered under.
 */
#include "game/play/GameFactory.hpp"
#include "game/play/enemies/Boss1View.hpp"
#include "game/play/enemies/Boss2View.hpp"
#include "game/play/enemies/Bug1View.hpp"
#include "game/play/enemies/Bug2View.hpp"
#include "game/play/enemies/CaterpillarView.hpp"
#include "game/play/enemies/FlyBug1View.hpp"
#include "game/play/enemies/FlyBug2View.hpp"
#include "game/play/enemies/Spider1View.hpp"
#include "game/play/enemies/Spider2View.hpp"

namespace game {

// The one place where the enemy kinds join the pools: each kind's class under its key.
void registerEnemyKinds(GameFactory& factory) {
    factory.registerKind<Bug1View>(GameFactory::BUG1);
    factory.registerKind<Bug2View>(GameFactory::BUG2);
    factory.registerKind<FlyBug1View>(GameFactory::FLY_BUG1);
    factory.registerKind<FlyBug2View>(GameFactory::FLY_BUG2);
    factory.registerKind<CaterpillarView>(GameFactory::CATERPILLAR);
    factory.registerKind<Spider1View>(GameFactory::SPIDER1);
    factory.registerKind<Spider2View>(GameFactory::SPIDER2);
    factory.registerKind<Boss1View>(GameFactory::BOSS1);
    factory.registerKind<Boss2View>(GameFactory::BOSS2);
}

}  // namespace game
