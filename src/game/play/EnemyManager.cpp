/*
 * Drives waves and spawns with two timers. waveTimer_ repeats and calls waveStep, which takes the
 * spawn timer off the clock for the break; waveStart puts its replacement on. A spawn tick makes
 * one spawn decision and then creates the next tick with a recomputed delay. clear must come
 * before start, since the constructor makes no timers or gates.
 */
#include "game/play/EnemyManager.hpp"

#include "game/play/EnemyView.hpp"
#include "game/play/GameFactory.hpp"
#include "game/play/GameView.hpp"
#include "game/play/help/HelpView5.hpp"

#include "platform/core/Runtime.hpp"
#include "platform/trace/Trace.hpp"

#include <algorithm>
#include <cmath>

namespace game {

EnemyManager::EnemyManager(GameView& game) : game_(game) {}

EnemyManager::~EnemyManager() = default;

void EnemyManager::buildGates() {
    auto boss = [&](int minWave) { return std::make_shared<BossRandomizer>(game_, minWave, 5, 10); };
    auto kind = [&](int minWave, double chance, double blockTime, double helpBlock = Randomizer::NO_HELP_BLOCK) {
        return std::make_shared<Randomizer>(game_, minWave, chance, blockTime, helpBlock);
    };
    // In the order they are asked: the rarer kinds first.
    gates_ = {
        {GameFactory::BOSS2, boss(10)},
        {GameFactory::BOSS1, boss(5)},
        {GameFactory::FLY_BUG2, kind(11, 0.1, 10)},
        {GameFactory::SPIDER2, kind(8, 0.2, 3)},
        {GameFactory::CATERPILLAR, kind(6, 0.3, 3)},
        {GameFactory::BUG2, kind(4, 0.5, 4)},
        {GameFactory::SPIDER1, kind(3, 0.6, 2, 3)},
        {GameFactory::FLY_BUG1, kind(2, 0.8, 3)},
        {GameFactory::BUG1, kind(1, 1, 2, 1)},
    };
}

void EnemyManager::clear() {
    // The old timers have to leave the clock before they are replaced below, or they would go on
    // firing beside the new ones.
    pause();
    wave_ = 0;
    currentDelay_ = FIRST_TICK_SECONDS;
    releaseHelp(help_);
    waveTimer_ = std::make_shared<platform::DelayedCall>([this] { waveStep(); }, WAVE_SECONDS, FOREVER);
    timer_ = newTick(FIRST_TICK_SECONDS);
    buildGates();
}

void EnemyManager::start() {
    auto& clock = *game_.clock();
    if (waveTimer_) clock.add(waveTimer_);
    if (timer_) clock.add(timer_);
}

void EnemyManager::pause() {
    auto& clock = *game_.clock();
    if (waveTimer_) clock.remove(waveTimer_.get());
    if (timer_) clock.remove(timer_.get());
}

void EnemyManager::waveStep() {
    wave_ += 1;
    game_.clock()->remove(timer_.get());
    currentDelay_ = FIRST_TICK_SECONDS;
    // Made but not yet put on the clock: waveStart does that after the break, so the wave's first
    // spawn tick comes 11 seconds after this step.
    timer_ = newTick(FIRST_TICK_SECONDS);
    game_.clock()->delayCall([this] { waveStart(); }, BREAK_SECONDS);
    if (wave_ == HELP5_WAVE && !game_.model().helpShowed(HelpView5::NUMBER)) {
        releaseHelp(help_);
        help_ = std::make_shared<HelpView5>(game_);
        // The weak pointer keeps this call from prolonging the help's life; if the help is gone
        // after the 20 seconds, nothing is shown.
        game_.clock()->delayCall([help = std::weak_ptr<HelpView5>(help_), this] {
            const auto screen = std::dynamic_pointer_cast<gaming::Sprite>(game_.shared_from_this());
            if (auto shown = help.lock()) shown->show(screen);
        }, HELP5_DELAY);
    }
}

void EnemyManager::waveStart() {
    game_.clock()->add(timer_);
    game_.showWave(static_cast<int>(wave_));
}

std::string EnemyManager::spawn(double rnd) {
    for (const Gate& gate : gates_) {
        if (!gate.gate->isReady(rnd, wave_)) continue;
        if (auto enemy = game_.factory().getEnemy(gate.kind)) {
            enemy->go();
            platform::trace::emit("enemySpawned", [&](platform::TraceLine& line) {
                line.add("kind", gate.kind).add("wave", wave_);
            });
        }
        // A ready gate ends the search even if the factory gave no enemy, so at most one kind is
        // tried per tick.
        return gate.kind;
    }
    return {};
}

void EnemyManager::spawnTick() {
    spawn(platform::Runtime::current().random());
    // The interval shrinks by ceil(wave / 2) / 250 per tick down to a floor set by the wave: in
    // wave 5 it goes 1, 0.988, 0.976 and stops at 0.45. In wave 0 it stays at 1, and from wave 40
    // on the floor is 0.1.
    currentDelay_ = std::max({MIN_TICK_SECONDS, 0.5 - wave_ * 0.01, currentDelay_ - std::ceil(wave_ / 2) / 250});
    timer_ = newTick(currentDelay_);
    game_.clock()->add(timer_);
}

std::shared_ptr<platform::DelayedCall> EnemyManager::newTick(double seconds) {
    return std::make_shared<platform::DelayedCall>([this] { spawnTick(); }, seconds);
}

}  // namespace game
