/*
 * Carries an enemy through the life cycle that the kinds share, from entering the screen to going
 * back to the pool. enterAt() makes it a child of the game screen, which fires onAddedToStage() to
 * undo the marks of its last use. A touch leads through hit() to kill(), whose death animation
 * ends in release(); a theft goes through arrive() to the same release(). The death and the frame
 * animation run on the game's clock, as does a walk that brings no clock of its own, so a pause
 * holds them in place.
 */
#include "game/play/EnemyView.hpp"

#include "game/play/GameView.hpp"
#include "game/play/HiveView.hpp"
#include "game/play/LifeView.hpp"
#include "game/play/Pictures.hpp"
#include "game/play/RetiredEffects.hpp"
#include "game/play/TouchListening.hpp"
#include "game/play/help/HelpViewBase.hpp"

#include "gaming/effects/Fade.hpp"
#include "gaming/effects/Move.hpp"
#include "gaming/effects/Parallel.hpp"
#include "gaming/effects/Sequence.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

#include "platform/core/Runtime.hpp"
#include "platform/trace/Trace.hpp"

namespace game {

using gaming::$hCenter;
using gaming::$height;
using gaming::$pivotX;
using gaming::$pivotY;
using gaming::$vCenter;
using gaming::$width;
using gaming::$x;
using gaming::$y;
using gaming::AnimationBase;
using gaming::AnimationList;
using gaming::AnimationTarget;
using gaming::Fade;
using gaming::FrameAnimation;
using gaming::IAnimation;
using gaming::IVisualElement;
using gaming::LayoutFunc;
using gaming::LayoutPtr;
using gaming::Layouts;
using gaming::Move;
using gaming::Parallel;
using gaming::Quad;
using gaming::Sequence;

namespace {

// How far a dying enemy hops aside, up and then down, in design units.
constexpr double DEATH_HOP_X = 50;
constexpr double DEATH_HOP_Y = 40;
constexpr double DEATH_RISE_MS = 200;
constexpr double DEATH_FALL_MS = 300;

constexpr double LEFT_EDGE = 0;
constexpr double RIGHT_EDGE = 768;
constexpr double GROUND_ENTRY_Y = 1300;
constexpr double AIR_ENTRY_Y = 700;
constexpr double AIR_ENTRY_SPREAD = 300;

// Gives NONE when the element has no such layout, so a caller cannot take the result for a pixel
// value before the enemy has been placed.
double layoutValue(const IVisualElement& element, LayoutFunc func) {
    const LayoutPtr layout = element.getLayout(func);
    return layout ? layout->value() : AnimationBase::NONE;
}

double eitherEdge() { return platform::Runtime::current().random() < 0.5 ? LEFT_EDGE : RIGHT_EDGE; }

}  // namespace

EnemyView::EnemyView(GameView* game, std::string poolKey, Frames frames, double frameRate)
    : game_(game),
      poolKey_(std::move(poolKey)),
      touchArea_(std::make_shared<Quad>()),
      clip_(std::make_shared<FrameAnimation>(game::frames(std::move(frames)), frameRate)) {
    // A pivot of half the square in inches is 50 % of the square, whatever the picture's size.
    addLayout({$width(SIZE_INCH).inch(), $height(SIZE_INCH).inch(), $pivotX(SIZE_INCH / 2).inch(),
               $pivotY(SIZE_INCH / 2).inch()});
    // The quad is there for touches only: alpha 0 hides it, and the picture is drawn over it.
    touchArea_->setAlpha(0);
    addElement(touchArea_, {$width(SIZE_INCH).inch(), $height(SIZE_INCH).inch()});
    // The picture's middle sits at 0.15 inch both ways, the centre of the 0.3 inch square, so
    // frames of another size stay centred.
    addElement(clip_, {$x(SIZE_INCH / 2).inch(), $y(SIZE_INCH / 2).inch(), $pivotX(50).pct(), $pivotY(50).pct()});

    // A pooled enemy is built once but enters many times, so its reset hangs on the stage events
    // and not on this constructor.
    listeners_.emplace_back(addEventListener(platform::DisplayEvent::ADDED_TO_STAGE,
                                             [this](platform::Event&) { onAddedToStage(); }));
    listeners_.emplace_back(addEventListener(platform::DisplayEvent::REMOVED_FROM_STAGE,
                                             [this](platform::Event&) { onRemovedFromStage(); }));
    listeners_.emplace_back(listenToTouches(*this, [this](platform::TouchEvent& event) { touchHandler(event); }));
}

EnemyView::~EnemyView() = default;

void EnemyView::go() {
    setAlpha(1);
    clip_->play();
}

void EnemyView::hit() {
    life_ = 0;
    kill();
}

// The flag is up only during megaHit(), because kill() reads it at once for its trace line. A boss
// that survives the strike is therefore not marked, and a later tap still counts as killedBy().
void EnemyView::strikeWithPower() {
    struckByPower_ = true;
    megaHit();
    struckByPower_ = false;
}

void EnemyView::kill() {
    if (killing_) return;
    platform::trace::emit("enemyKilled", [&](platform::TraceLine& line) {
        line.add("kind", poolKey_).add("by", struckByPower_ ? "power" : killedBy());
    });
    clip_->stop();
    if (lifeBar_) lifeBar_->setVisible(false);

    // The hop's end points are fixed here, from the position at the moment of death. With one
    // pixel to the unit, an enemy at x 100, y 700 goes to x 150 or 50, rises to y 660 and falls to
    // y 740, below where it began.
    const double dx = game_->rcpxToPixels(DEATH_HOP_X);
    const double dy = game_->rcpxToPixels(DEATH_HOP_Y);
    const double x = positionX();
    const double y = positionY();
    const AnimationTarget self = shared_from_this();

    const double toX = platform::Runtime::current().random() > 0.5 ? x + dx : x - dx;
    auto aside = std::make_shared<Move>(self, AnimationBase::NONE, toX);
    auto rise = std::make_shared<Move>(self, DEATH_RISE_MS, AnimationBase::NONE, y - dy);
    rise->setTransition("easeOut");
    auto fall = std::make_shared<Move>(self, DEATH_FALL_MS, AnimationBase::NONE, y + dy);
    // The fade waits through the rise as a fade without an end value: a start delay would stall
    // on the nested game clock, which drops a delay's last sliver of a nanosecond.
    auto fade = std::make_shared<Sequence>(nullptr, AnimationBase::NONE,
                                           AnimationList{std::make_shared<Fade>(self, DEATH_RISE_MS),
                                                         std::make_shared<Fade>(self, DEATH_FALL_MS, 0)});

    auto hop = std::make_shared<Sequence>(nullptr, AnimationBase::NONE, AnimationList{rise, fall});
    // The rise and the fall must add up to DEATH_MS (200 + 300 = 500); change one and the others
    // have to follow.
    auto death = std::make_shared<Parallel>(self, DEATH_MS, AnimationList{aside, hop, fade});
    // Set before play(), so that a death under way freezes with a paused game.
    death->setClock(game_->clock());
    death->onComplete([this] { release(); });
    death_ = death;
    death_->play();
    killing_ = true;
}

void EnemyView::release() {
    if (!parent()) return;  // already back in the pool
    // The pool and the screen may be the last owners.
    const auto self = std::dynamic_pointer_cast<EnemyView>(shared_from_this());
    // All effects end while the enemy is still on the screen. killing_ must be false again before
    // the enemy is pooled, or its next use could not be touched or killed. Leaving the parent
    // comes before pooling, so that an instance taken from the pool is free to be added again.
    stopWalk();
    pauseSound();
    stopDeath();
    clip_->stop();
    killing_ = false;
    removeFromParent();
    game_->factory().releaseEnemy(poolKey_, self);
    endHelp();
}

void EnemyView::showLife() {
    if (!lifeBar_) lifeBar_ = std::make_shared<LifeView>();
    // The offset from the centre is negative to go up: a picture 60 high puts the bar at -40.
    const double aboveCentre = -clip_->height() / 1.5;
    if (lifeBar_->parent() != this) {
        addElement(lifeBar_, {$hCenter(0), $vCenter(aboveCentre), $width(50).rcpx(), $height(5).rcpx()});
    } else {
        lifeBar_->setLayoutValue(&$vCenter, aboveCentre);
    }
    // With life 25 the bar shows and gets the fraction 0.25; at exactly 100 it stays hidden.
    lifeBar_->setVisible(life_ != FULL_LIFE);
    lifeBar_->setLife(life_ / FULL_LIFE);
}

void EnemyView::setHelp(std::shared_ptr<HelpViewBase> help) {
    endHelp();
    help_ = std::move(help);
}

void EnemyView::endHelp() { releaseHelp(help_); }

void EnemyView::touchHandler(platform::TouchEvent& event) {
    if (killing_ || game_->model().pause().value()) return;
    // The count is read once, before the first hit. Two fingers landing together call hit() twice,
    // which matters to a kind whose hit() takes only part of its life; in the base, kill() ignores
    // the second.
    for (std::size_t n = event.getTouches(this, platform::TouchPhase::Began).size(); n > 0; --n) hit();
}

void EnemyView::enterAt(double xAcpx, double yAcpx, bool onGround) {
    // The enemy must already be owned by a shared_ptr, so this cannot be called from a
    // constructor.
    const auto self = std::dynamic_pointer_cast<EnemyView>(shared_from_this());
    const Layouts position{$x(game_->acpxToPixelsX(xAcpx)), $y(game_->acpxToPixelsY(yAcpx))};
    if (onGround) {
        game_->addElementAt(self, GameView::GROUND_LAYER, position);
    } else {
        game_->addElement(self, position);
    }
}

void EnemyView::enterOnGround() { enterAt(eitherEdge(), GROUND_ENTRY_Y, true); }

void EnemyView::enterInAir() {
    // The side is drawn before the height: a replay depends on the order of the draws.
    const double edge = eitherEdge();
    // A draw of 0.5 gives y 850.
    enterAt(edge, AIR_ENTRY_Y + AIR_ENTRY_SPREAD * platform::Runtime::current().random(), false);
}

void EnemyView::startWalk(std::shared_ptr<IAnimation> walk) {
    // An earlier walk would otherwise go on moving the enemy along with the new one.
    stopWalk();
    walk_ = std::move(walk);
    // A walk that was given its own clock keeps it; only the default one is replaced, so that a
    // pause stops the walk.
    if (walk_->isDefaultClock()) walk_->setClock(game_->clock());
    walk_->play();
}

void EnemyView::stopWalk() {
    retire(std::move(walk_));
}

void EnemyView::arrive(double honeyTaken) {
    pauseSound();
    sounds.playRemoveHoney();
    HiveView& hive = game_->hive();
    // The difference is passed on as it is: 30 less 10 sets 20, and no lower limit is applied
    // here.
    hive.setHoney(hive.honey() - honeyTaken);
    // Comes last, since from here on the pool may hand this instance out again.
    release();
}

double EnemyView::positionX() const { return layoutValue(*this, &$x); }
double EnemyView::positionY() const { return layoutValue(*this, &$y); }

// The last use may have left alpha and life at 0. Life set before the enemy enters is overwritten
// here, so a kind that wants another value must set it afterwards. Taking the life bar off makes
// the next showLife() add it again with a fresh layout.
void EnemyView::onAddedToStage() {
    setAlpha(1);
    life_ = FULL_LIFE;
    game_->clock()->add(clip_);
    if (lifeBar_) lifeBar_->removeFromParent();
}

void EnemyView::onRemovedFromStage() {
    clip_->stop();
    // Undoes the add() in onAddedToStage(), so a pooled enemy's picture takes no ticks.
    game_->clock()->remove(clip_.get());
}

// This also runs inside the death's own completion handler, by way of release(). A plain reset
// there could destroy the animation while its callback is still on the stack.
void EnemyView::stopDeath() {
    retire(std::move(death_));
}

}  // namespace game
