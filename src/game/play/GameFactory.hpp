#pragma once

#include "game/play/ICharacter.hpp"

#include "gaming/core/Factory.hpp"

#include <memory>
#include <set>
#include <string>

namespace game {

class BeeView;
class EnemyView;
class GameView;

// The pools of one game screen's characters, one per kind, each recipe building its class with
// the screen as the only argument. Taking gives the instance returned last, or a new one.
class GameFactory : public gaming::Factory<ICharacter> {
public:
    static constexpr const char* BEE = "bee";
    static constexpr const char* BUG1 = "bug1";
    static constexpr const char* BUG2 = "bug2";
    static constexpr const char* FLY_BUG1 = "flyBug1";
    static constexpr const char* FLY_BUG2 = "flyBug2";
    static constexpr const char* CATERPILLAR = "caterpillar";
    static constexpr const char* SPIDER1 = "spider1";
    static constexpr const char* SPIDER2 = "spider2";
    static constexpr const char* BOSS1 = "boss1";
    static constexpr const char* BOSS2 = "boss2";

    // Registers the bee and every enemy kind built so far.
    explicit GameFactory(GameView& game);

    template <class Kind>
    void registerKind(const std::string& key) {
        registerType(key, gaming::ClassFactory<Kind>(&game_));
    }

    std::shared_ptr<BeeView> getBee();
    void releaseBee(std::shared_ptr<BeeView> bee);

    // An enemy of that kind; none, logged once per kind, for a kind that has no class yet.
    std::shared_ptr<EnemyView> getEnemy(const std::string& key);
    void releaseEnemy(const std::string& key, std::shared_ptr<EnemyView> enemy);

    std::shared_ptr<EnemyView> getBug1() { return getEnemy(BUG1); }
    std::shared_ptr<EnemyView> getBug2() { return getEnemy(BUG2); }
    std::shared_ptr<EnemyView> getFlyBug1() { return getEnemy(FLY_BUG1); }
    std::shared_ptr<EnemyView> getFlyBug2() { return getEnemy(FLY_BUG2); }
    std::shared_ptr<EnemyView> getCaterpillar() { return getEnemy(CATERPILLAR); }
    std::shared_ptr<EnemyView> getSpider1() { return getEnemy(SPIDER1); }
    std::shared_ptr<EnemyView> getSpider2() { return getEnemy(SPIDER2); }
    std::shared_ptr<EnemyView> getBoss1() { return getEnemy(BOSS1); }
    std::shared_ptr<EnemyView> getBoss2() { return getEnemy(BOSS2); }

private:
    GameView& game_;
    std::set<std::string> missingKindsLogged_;
};

// Files every enemy kind's class under its key (play/enemies/EnemyKinds.cpp).
void registerEnemyKinds(GameFactory& factory);

}  // namespace game
