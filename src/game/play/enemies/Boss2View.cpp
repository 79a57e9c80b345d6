/*
 * Flies the boss to the hive in a zigzag, while the base class keeps the hold and heal rules. The
 * walk is two animations side by side: a sequence of three sideways legs with a turn after each of
 * the first two, and one drop over the whole time. Both take the same time, so they reach the
 * hive's centre together.
 */
#include "game/play/enemies/Boss2View.hpp"

#include "game/play/GameFactory.hpp"
#include "game/play/GameView.hpp"
#include "game/play/HiveView.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/effects/Animate.hpp"
#include "gaming/effects/Move.hpp"
#include "gaming/effects/Parallel.hpp"
#include "gaming/effects/Sequence.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

namespace game {

using gaming::$pivotY;
using gaming::Animate;
using gaming::AnimationBase;
using gaming::AnimationList;
using gaming::AnimationTarget;
using gaming::Move;
using gaming::Parallel;
using gaming::Sequence;

namespace {

// The ends of the zigzag, in design units placed as the background.
constexpr double FAR_LEFT_X = 100;
constexpr double FAR_RIGHT_X = 700;

}  // namespace

Boss2View::Boss2View(GameView* game)
    : Boss1View(game, {GameFactory::BOSS2, GameTextures().boss2(), FRAME_RATE, 30000, 300,
                       GameSoundBundle::BOSS2_SOUND}) {
    // In the air the boss is placed by the middle of its height, not by the lower point the base
    // constructor sets.
    addLayout({$pivotY(SIZE_INCH / 2).inch()});
}

void Boss2View::go() {
    EnemyView::go();
    const bool fromLeft = enterInAirFacingTheHive();
    const double third = moveDuration() / 3;
    // The first two legs give up the time of their turns: over 30000 ms they take 9800 each, the
    // turns 200 each and the last leg 10000.
    const double leg = third - TURN_MS;
    // From the left, the first turn takes scaleX from -1 to 1 and the second back to -1, so the
    // last leg faces as the first did.
    const double facing = fromLeft ? 1 : -1;
    const double firstEnd = game().acpxToPixelsX(fromLeft ? FAR_RIGHT_X : FAR_LEFT_X);
    const double secondEnd = game().acpxToPixelsX(fromLeft ? FAR_LEFT_X : FAR_RIGHT_X);
    const AnimationTarget picture = clip().shared_from_this();
    HiveView& hive = game().hive();

    auto across = std::make_shared<Sequence>(
        nullptr, AnimationBase::NONE,
        AnimationList{std::make_shared<Move>(nullptr, leg, firstEnd),
                      std::make_shared<Animate>(picture, TURN_MS, "scaleX", -facing, facing),
                      std::make_shared<Move>(nullptr, leg, secondEnd),
                      std::make_shared<Animate>(picture, TURN_MS, "scaleX", facing, -facing),
                      std::make_shared<Move>(nullptr, third, hive.x())});
    auto down = std::make_shared<Move>(nullptr, moveDuration(), AnimationBase::NONE, hive.y());
    down->setTransition("easeInElastic");
    walkToTheHive(std::make_shared<Parallel>(shared_from_this(), moveDuration(), AnimationList{down, across}));
    startLoopingSound();
}

}  // namespace game
