/*
 * Flies a bee from the hive to a blossom and back as a chain of callbacks. The first flight ends
 * in stay, a delayed call on the game clock then runs goHome, and the second flight ends in
 * deliver, which adds the honey and releases the bee. A release can also cut the trip short, so it
 * has to end both the flight and the wait.
 */
#include "game/play/BeeView.hpp"

#include "game/play/BlossomView.hpp"
#include "game/play/GameView.hpp"
#include "game/play/HiveView.hpp"
#include "game/play/Pictures.hpp"
#include "game/play/RetiredEffects.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/core/GameGlobals.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

#include <cmath>
#include <numbers>

namespace game {

using gaming::$pivotX;
using gaming::$pivotY;
using gaming::$x;
using gaming::$y;
using gaming::AnimationBase;
using gaming::GameGlobals;
using gaming::Move;

BeeView::BeeView(GameView* game) : FrameAnimation(frames(GameTextures().bee()), 12), game_(game) {
    setTouchable(false);
    addLayout({$pivotX(50).pct(), $pivotY(50).pct()});
}

void BeeView::collectPollen(BlossomView& blossom) {
    blossom_ = &blossom;
    const HiveView& hive = game_->hive();
    game_->addElement(std::dynamic_pointer_cast<BeeView>(shared_from_this()), {$x(hive.x()), $y(hive.y())});
    flyTo(blossom.x(), blossom.y(), &BeeView::stay);
}

void BeeView::flyTo(double x, double y, void (BeeView::*arrival)()) {
    stopWalk();
    walk_ = std::make_shared<Move>(shared_from_this(), AnimationBase::NONE, x, y);
    walk_->speed = GameGlobals::dpi() / 1000;  // one inch per second, in pixels per ms
    walk_->setTransition("easeOut");
    walk_->setClock(game_->clock());
    walk_->onComplete([this, arrival] { (this->*arrival)(); });
    walk_->play();
    headTowards(x, y);
    sounds_.playBee();
    soundPlaying_ = true;
}

void BeeView::stay() {
    stopBuzz();
    pending_ = game_->clock()->delayCall([this] { goHome(); }, STAY_SECONDS);
}

void BeeView::goHome() {
    pending_.reset();
    blossom_->pollenCollected();
    const HiveView& hive = game_->hive();
    flyTo(hive.x(), hive.y(), &BeeView::deliver);
}

void BeeView::deliver() {
    stopBuzz();
    HiveView& hive = game_->hive();
    hive.setHoney(hive.honey() + HONEY_PER_TRIP);
    release();
    // Reports the hive's whole stock, since the pollen mission keeps the highest report of a game;
    // a constant 10 per trip would never raise it after the first.
    game_->model().gameMissions().verifyMissionsPollen(hive.honey());
    sounds_.playAddHoney();
}

void BeeView::release() {
    if (!parent()) return;  // already back in the pool
    const auto self = std::dynamic_pointer_cast<BeeView>(shared_from_this());
    // A wait left running would call goHome after blossom_ has been set to null.
    game_->cancel(pending_);
    stopWalk();
    stopBuzz();
    removeFromParent();
    blossom_ = nullptr;
    game_->factory().releaseBee(self);
}

// Leaves soundPlaying_ as it is, so resumeSound restarts the buzz only for a bee that was in
// flight.
void BeeView::pauseSound() { sounds_.stopBee(); }

void BeeView::resumeSound() {
    if (soundPlaying_) sounds_.playBee();
}

void BeeView::stopWalk() {
    // deliver gets here from inside this walk's own completion callback; simply dropping the walk
    // could destroy that callback while it runs.
    retire(std::move(walk_));
}

void BeeView::headTowards(double x, double y) {
    const double fromX = getLayout(&$x)->value();
    const double fromY = getLayout(&$y)->value();
    // Screen y grows downwards, hence fromY - y. A target straight above gives pi/2 - pi/2 = 0,
    // the picture as drawn; one to the right gives pi/2, a quarter turn clockwise.
    setRotation(std::numbers::pi / 2 - std::atan2(fromY - y, x - fromX));
}

void BeeView::stopBuzz() {
    sounds_.stopBee();
    soundPlaying_ = false;
}

}  // namespace game
