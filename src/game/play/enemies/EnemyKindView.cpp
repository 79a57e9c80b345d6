/*
 * Carries an enemy from its entry to the hive and times the first help of its kind. Crawl and
 * flight both place the enemy, turn its picture, build an animation from the kind's duration and
 * pass it to walkToTheHive, whose completion leads to onArrival. The wait for a help runs on the
 * game clock, and pendingHelp_ is set only while that call is outstanding.
 */
#include "game/play/enemies/EnemyKindView.hpp"

#include "game/play/GameView.hpp"
#include "game/play/HiveView.hpp"
#include "game/play/help/HelpViewBase.hpp"

#include "gaming/effects/Move.hpp"
#include "gaming/effects/Parallel.hpp"

#include <numbers>

namespace game {

using gaming::AnimationBase;
using gaming::AnimationList;
using gaming::AnimationSettings;
using gaming::Move;
using gaming::Parallel;

namespace {

// In design units placed as the background: the middle of the field, and the line in front of
// the hive where ground walks end.
constexpr double FIELD_MIDDLE_X = 384;
constexpr double HIVE_FRONT_Y = 1215;

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

EnemyKindView::EnemyKindView(GameView* game, Kind kind)
    : EnemyView(game, kind.poolKey, std::move(kind.frames), kind.frameRate),
      moveDuration_(kind.moveDurationMs),
      honey_(kind.honey),
      loopingSound_(kind.loopingSound) {}

void EnemyKindView::release() {
    // The delayed call captures a bare this, so it is cancelled before the base lets the enemy go;
    // cancelling also ends the hold.
    cancelHelpStep();
    EnemyView::release();
}

void EnemyKindView::startLoopingSound() {
    if (!loopingSound_) return;
    if (const auto audio = sounds.getAudio(loopingSound_)) audio->play(FOREVER, 1);
}

void EnemyKindView::stopLoopingSound() {
    if (!loopingSound_) return;
    if (const auto audio = sounds.getAudio(loopingSound_)) audio->stop();
}

bool EnemyKindView::enterOnGroundFacingTheHive() {
    enterOnGround();
    const bool fromLeft = enteredOnTheLeft();
    face(fromLeft, TILT_DEGREES);
    return fromLeft;
}

bool EnemyKindView::enterInAirFacingTheHive() {
    enterInAir();
    const bool fromLeft = enteredOnTheLeft();
    face(fromLeft, 0);
    return fromLeft;
}

void EnemyKindView::crawlToTheHive() {
    enterOnGroundFacingTheHive();
    walkToTheHive(std::make_shared<Move>(shared_from_this(), moveDuration_, game().hive().x(),
                                         game().acpxToPixelsY(HIVE_FRONT_Y)));
    startLoopingSound();
}

void EnemyKindView::flyToTheHive(const char* verticalEasing) {
    enterInAirFacingTheHive();
    HiveView& hive = game().hive();
    // Neither move has a target of its own, as the Parallel carries the enemy. Each drives one
    // axis: NONE leaves x to the other move, so only the fall gets the easing.
    auto across = std::make_shared<Move>(nullptr, moveDuration_, hive.x());
    auto down = std::make_shared<Move>(nullptr, moveDuration_, AnimationBase::NONE, hive.y());
    down->setTransition(verticalEasing);
    walkToTheHive(std::make_shared<Parallel>(shared_from_this(), moveDuration_, AnimationList{across, down}));
    startLoopingSound();
}

void EnemyKindView::walkToTheHive(std::shared_ptr<AnimationSettings> walk) {
    walk->onComplete([this] { onArrival(); });
    startWalk(std::move(walk));
}

void EnemyKindView::arrangeHelp(int number, double delaySeconds, HelpMaker makeHelp) {
    if (game().model().helpShowed(number)) return;
    cancelHelpStep();
    holdForHelp();
    pendingHelp_ = game().clock()->delayCall(
        [this, number, makeHelp = std::move(makeHelp)] {
            // Cleared first, so that a release from here on finds nothing to cancel and the hold
            // is not ended twice.
            pendingHelp_.reset();
            // Asked again because the help may have been learned on another enemy during the wait,
            // or this one may have left the field.
            const bool show = !game().model().helpShowed(number) && parent() == &game();
            if (show) {
                auto help = makeHelp();
                setHelp(help);
                help->show(std::dynamic_pointer_cast<Sprite>(shared_from_this()));
            }
            helpStepDone(show);
        },
        delaySeconds);
}

void EnemyKindView::cancelHelpStep() {
    if (!pendingHelp_) return;
    game().cancel(pendingHelp_);
    helpStepDone(false);
}

bool EnemyKindView::enteredOnTheLeft() const { return positionX() < game().acpxToPixelsX(FIELD_MIDDLE_X); }

void EnemyKindView::face(bool fromLeft, double tiltDegrees) {
    // The pictures face right; tilted, the head rises towards the hive.
    clip().setScaleX(fromLeft ? 1 : -1);
    // Mirroring reverses the sense of the tilt, so the sign changes with the side: a ground bug
    // gets -15 degrees from the left and 15 from the right.
    clip().setRotation(radians(fromLeft ? -tiltDegrees : tiltDegrees));
}

}  // namespace game
