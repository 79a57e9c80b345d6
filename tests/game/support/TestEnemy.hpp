#pragma once

#include "game/play/EnemyView.hpp"
#include "game/play/GameFactory.hpp"
#include "game/play/GameView.hpp"
#include "game/textures/GameTextures.hpp"

#include <memory>
#include <string>
#include <vector>

namespace game_test {

// An enemy kind for tests: the first ground bug's frames; it enters on the ground where the test
// says (in design units) and stands there, without walk or looping sound, until it is hit. Its
// entries and the number of its sound pauses and resumes are counted.
class TestEnemy : public game::EnemyView {
public:
    TestEnemy(game::GameView* game, std::string key)
        : EnemyView(game, std::move(key), game::GameTextures().bug1(), 24) {}

    static inline double entryX = 384;
    static inline double entryY = 1000;

    void go() override {
        EnemyView::go();
        enterAt(entryX, entryY, true);
    }
    void pauseSound() override { ++soundPauses; }
    void resumeSound() override { ++soundResumes; }

    using EnemyView::arrive;
    using EnemyView::positionX;
    using EnemyView::positionY;

    int soundPauses = 0;
    int soundResumes = 0;
};

// The key of the test kind when it stands for no kind of the game, so the waves never spawn it.
inline constexpr const char* TEST_KIND = "testEnemy";

// Files the test kind under the key.
inline void registerTestEnemy(game::GameView& game, const char* key = TEST_KIND) {
    game.factory().registerType(key, gaming::ClassFactory<TestEnemy>(&game, std::string(key)));
}

// Files the test kind under its own key and under every enemy key of the game, so every spawn of
// the waves is a test enemy.
inline void registerTestEnemies(game::GameView& game) {
    registerTestEnemy(game);
    for (const char* key : {game::GameFactory::BUG1, game::GameFactory::BUG2, game::GameFactory::FLY_BUG1,
                            game::GameFactory::FLY_BUG2, game::GameFactory::CATERPILLAR, game::GameFactory::SPIDER1,
                            game::GameFactory::SPIDER2, game::GameFactory::BOSS1, game::GameFactory::BOSS2}) {
        registerTestEnemy(game, key);
    }
}

// A test enemy of that kind on the field, entered at (x, y) in design units.
inline std::shared_ptr<TestEnemy> enterTestEnemy(game::GameView& game, double x = 384, double y = 1000,
                                                 const char* key = TEST_KIND) {
    TestEnemy::entryX = x;
    TestEnemy::entryY = y;
    auto enemy = std::dynamic_pointer_cast<TestEnemy>(game.factory().getEnemy(key));
    enemy->go();
    return enemy;
}

}  // namespace game_test
