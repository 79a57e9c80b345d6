#pragma once

#include <string_view>

namespace game::qa {

// What a player learns about each enemy by playing: how it is killed, how many taps it takes and
// how much honey it steals on reaching the hive. Enemies are told apart by their class in the
// display tree, as a tree dump shows them.
struct EnemyLore {
    enum class Way { Tap, Cut, Hold };

    std::string_view type;  // the class shown in the tree
    std::string_view kind;  // the short name the player's summary uses
    Way way;
    int taps;  // for the enemies that are tapped
    double honey;
};

inline constexpr EnemyLore ENEMY_LORE[] = {
    {"Bug1View", "bug1", EnemyLore::Way::Tap, 1, 10},
    {"Bug2View", "bug2", EnemyLore::Way::Tap, 5, 50},
    {"CaterpillarView", "caterpillar", EnemyLore::Way::Tap, 4, 20},
    {"FlyBug1View", "flyBug1", EnemyLore::Way::Tap, 2, 20},
    {"FlyBug2View", "flyBug2", EnemyLore::Way::Tap, 10, 40},
    {"Spider1View", "spider1", EnemyLore::Way::Cut, 0, 30},
    {"Spider2View", "spider2", EnemyLore::Way::Cut, 0, 120},
    {"Boss1View", "boss1", EnemyLore::Way::Hold, 0, 300},
    {"Boss2View", "boss2", EnemyLore::Way::Hold, 0, 300},
};

// The lore of the enemy class, or none when the class is no enemy.
inline const EnemyLore* loreOf(std::string_view type) {
    for (const EnemyLore& lore : ENEMY_LORE)
        if (lore.type == type) return &lore;
    return nullptr;
}

}  // namespace game::qa
