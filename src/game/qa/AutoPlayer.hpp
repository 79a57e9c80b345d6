#pragma once

#include "game/qa/Fingers.hpp"
#include "game/qa/Lore.hpp"
#include "game/qa/Sight.hpp"
#include "game/qa/Skill.hpp"

#include "platform/core/Runtime.hpp"
#include "platform/display/DisplayObject.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace game::qa {

// A player that plays the game through the touches a person makes, nothing else. After every
// frame is drawn it looks at the display tree and reaches for what it sees; its touches arrive
// with the next frame. From the menu it presses play; in a game it taps bugs as often as each
// needs, slides across spider threads, holds bosses, taps blossoms with pollen, fires the power
// when it is charged and the field is busy, and does what each help overlay teaches; on the
// score screen it plays again. Its skill sets how quickly it reacts, how well it aims and how
// many fingers it uses.
class AutoPlayer {
public:
    // What the screen shows: the GPU layer's stage, or none before it exists.
    using Screen = std::function<const platform::DisplayObject*()>;

    // Plays after each frame of the runtime is drawn, looking at `screen` and touching through
    // `touches`; `seed` seeds its aim.
    AutoPlayer(platform::Runtime& runtime, Screen screen, TouchSink touches, Skill skill, std::uint64_t seed);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // One line on the run: the best wave reached and the longest time survived over its games,
    // and its kills by kind.
    std::string summary() const;

    int gamesOver() const { return gamesOver_; }
    int wavesReached() const;
    int secondsSurvived() const;
    int kills(std::string_view kind) const;

private:
    struct Enemy {
        double firstSeenMs;
        const EnemyLore* lore;
        bool dead = false;
        std::vector<double> tapsLandingMs;  // taps on their way, until the life bar can show them
        double retryMs = 0;                 // a missed cut or a hold that did not bite
        double lifeWhenHeld = 1;
    };
    struct GameSeen {
        int wave = 0;
        int seconds = 0;
    };

    void onFrame();
    void playScreens(const Sight& sight);
    void playField(const SeenField& field);
    void remember(const SeenField& field);
    void liftHolds();
    void keepHolding(const SeenField& field);
    void playHelp(const SeenField& field);
    bool firePower(const SeenField& field);
    void defend(const SeenField& field);
    void endGame();

    // Where a touch aimed at `at` lands: spread by the skill's aim, kept on the stage.
    platform::Point aim(platform::Point at, double size);
    bool offLimits(const SeenField& field, platform::Point at) const;
    void tapEnemy(const SeenField& field, int finger, const SeenEnemy& enemy);
    void cut(int finger, const SeenEnemy& spider);
    void hold(int finger, const SeenEnemy& boss);
    // The candidate the next free finger takes, by honey at stake and closeness to the hive.
    double urgency(const SeenField& field, const SeenEnemy& enemy) const;

    platform::Runtime& runtime_;
    Screen screen_;
    Skill skill_;
    std::mt19937_64 random_;
    Fingers fingers_;
    std::uint64_t frameHandler_;
    double nowMs_ = 0;

    std::vector<std::string> screens_;
    double screensSinceMs_ = 0;
    int help_ = 0;
    double helpSinceMs_ = 0;
    double nextHelpTouchMs_ = 0;
    double nextPowerMs_ = 0;
    std::map<SeenId, Enemy> enemies_;
    std::map<SeenId, double> pollenSinceMs_;
    std::map<SeenId, double> blossomTappedMs_;

    std::optional<GameSeen> game_;
    GameSeen best_;
    int gamesOver_ = 0;
    std::unordered_map<std::string_view, int> kills_;
};

}  // namespace game::qa
