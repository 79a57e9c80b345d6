#pragma once

#include "game/play/EnemyView.hpp"
#include "game/play/GameFactory.hpp"
#include "game/play/GameView.hpp"
#include "game/textures/GameTextures.hpp"

#include <memory>
#include <string>

namespace game_test {

// An enemy kind that never comes onto the field: sent in, it goes straight back to its pool.
class AbsentEnemy : public game::EnemyView {
public:
    AbsentEnemy(game::GameView* game, std::string key) : EnemyView(game, std::move(key), game::GameTextures().bug1()) {}

    void go() override {
        game().factory().releaseEnemy(poolKey(), std::dynamic_pointer_cast<EnemyView>(shared_from_this()));
    }
};

// Files the absent kind under every enemy key of the game: the waves spawn nothing.
inline void registerAbsentEnemies(game::GameView& game) {
    for (const char* key : {game::GameFactory::BUG1, game::GameFactory::BUG2, game::GameFactory::FLY_BUG1,
                            game::GameFactory::FLY_BUG2, game::GameFactory::CATERPILLAR, game::GameFactory::SPIDER1,
                            game::GameFactory::SPIDER2, game::GameFactory::BOSS1, game::GameFactory::BOSS2}) {
        game.factory().registerType(key, gaming::ClassFactory<AbsentEnemy>(&game, std::string(key)));
    }
}

}  // namespace game_test
