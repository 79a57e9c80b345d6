/*
 * Registers how each character of a game screen is made and passes instances in and out of the
 * pools by key, casting them from ICharacter to the class wanted.
 */
#include "game/play/GameFactory.hpp"

#include "game/play/BeeView.hpp"
#include "game/play/EnemyView.hpp"

#include "platform/core/Log.hpp"

namespace game {

GameFactory::GameFactory(GameView& game) : game_(game) {
    registerKind<BeeView>(BEE);
    registerEnemyKinds(*this);
}

std::shared_ptr<BeeView> GameFactory::getBee() { return std::dynamic_pointer_cast<BeeView>(getItem(BEE)); }

void GameFactory::releaseBee(std::shared_ptr<BeeView> bee) { cacheItem(BEE, std::move(bee)); }

std::shared_ptr<EnemyView> GameFactory::getEnemy(const std::string& key) {
    auto enemy = std::dynamic_pointer_cast<EnemyView>(getItem(key));
    // insert() reports true only for a key not yet in the set, so repeated spawns of a missing
    // kind log once.
    if (!enemy && missingKindsLogged_.insert(key).second) {
        platform::logWarn("No enemy of the kind \"" + key + "\" can be made yet; its spawns are skipped");
    }
    return enemy;
}

void GameFactory::releaseEnemy(const std::string& key, std::shared_ptr<EnemyView> enemy) {
    cacheItem(key, std::move(enemy));
}

}  // namespace game
