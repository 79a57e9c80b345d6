/*
 * Runs a boss that is hurt by a held finger. The touch handler just remembers the latest touch;
 * the clock's tick then tests whether it still lies on the boss, and hurts or heals. Coming onto
 * the stage restores full life and joins the game clock, and release leaves the clock, so a reused
 * boss starts afresh. The exact life stays in lifeNumber_, and the base gets it rounded.
 */
#include "game/play/enemies/Boss1View.hpp"

#include "game/play/GameFactory.hpp"
#include "game/play/GameView.hpp"
#include "game/play/help/HelpView6.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/layouts/LayoutFunctions.hpp"

#include "platform/core/Runtime.hpp"

#include <algorithm>
#include <cmath>

namespace game {

using gaming::$hCenter;
using gaming::$height;
using gaming::$pivotY;
using gaming::$vCenter;
using gaming::$width;
using gaming::Quad;

namespace {

// The boss stands on its position three quarters of the way down its square.
constexpr double PIVOT_Y_SHARE = 0.75;

}  // namespace

Boss1View::Boss1View(GameView* game)
    : Boss1View(game, {GameFactory::BOSS1, GameTextures().boss1(), FRAME_RATE, 50000, 300,
                       GameSoundBundle::BUG1_SOUND}) {}

Boss1View::Boss1View(GameView* game, Kind kind) : EnemyKindView(game, std::move(kind)) {
    addLayout({$pivotY(SIZE_INCH * PIVOT_Y_SHARE).inch()});
    auto holdArea = std::make_shared<Quad>();
    // Invisible, yet part of what hitTest can find, so a finger slightly beside the boss still
    // holds it.
    holdArea->setAlpha(0);
    addElementAt(holdArea, 0,
                 {$width(HOLD_AREA_INCH).inch(), $height(HOLD_AREA_INCH).inch(), $hCenter(0), $vCenter(0)});
    addedListener_ = addEventListener(platform::DisplayEvent::ADDED_TO_STAGE,
                                      [this](platform::Event&) { joinTheGameClock(); });
}

void Boss1View::go() {
    EnemyView::go();
    crawlToTheHive();
    arrangeHelp<HelpView6>(HELP_DELAY);
}

void Boss1View::hit() {
    setLifeNumber(lifeNumber_ - KILL_RATE);
    // Tests the rounded life: from 1.0 a hit leaves 0.4, which rounds to 0 and kills.
    if (life() <= 0) {
        stopWalk();
        kill();
        stopLoopingSound();
        sounds.playHit();
    } else {
        showLife();
    }
}

void Boss1View::megaHit() {
    setLifeNumber(lifeNumber_ - MEGA_HIT);
    // Brings the death check and the life bar with it, and costs a further 0.6, so the power takes
    // 50.6 in all.
    hit();
}

void Boss1View::release() {
    EnemyKindView::release();
    game().clock()->remove(this);
    lastTouch_.reset();
}

void Boss1View::touchHandler(platform::TouchEvent& event) {
    if (killing() || game().model().pause().value()) return;
    const platform::Touch* touch = event.getTouch(this);
    if (!touch) return;
    if (touch->phase == platform::TouchPhase::Ended || touch->phase == platform::TouchPhase::Hover) {
        lastTouch_.reset();
    } else {
        // Kept as a copy because the event ends before the ticks that use it. The boss moves on
        // under a still finger, so each tick tests the position anew.
        lastTouch_ = *touch;
    }
}

void Boss1View::advanceTime(double /*seconds*/) {
    // The clock splits a frame's step where something falls due; the rates are per frame.
    const std::uint64_t frame = platform::Runtime::current().frameCount();
    if (frame == lastTickFrame_) return;
    // The field starts at the largest value, so frame 0 is not mistaken for a repeat.
    lastTickFrame_ = frame;
    tickStep();
}

void Boss1View::tickStep() {
    if (heldOnIt()) {
        hit();
    } else {
        heal();
    }
}

bool Boss1View::heldOnIt() {
    // A finger that slid off stops hurting; sliding back on, it hurts again.
    return lastTouch_ && hitTest(globalToLocal(lastTouch_->global)) != nullptr;
}

void Boss1View::heal() {
    // Capped at full life: from 0.05 below it, a tick adds 0.05 and not 0.1.
    setLifeNumber(std::min(lifeNumber_ + HEAL_RATE, FULL_LIFE));
    showLife();
}

void Boss1View::setLifeNumber(double value) {
    lifeNumber_ = value;
    setLife(std::floor(value + 0.5));
}

void Boss1View::joinTheGameClock() {
    lifeNumber_ = FULL_LIFE;
    game().clock()->add(std::dynamic_pointer_cast<Boss1View>(shared_from_this()));
}

}  // namespace game
