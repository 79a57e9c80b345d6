/*
 * Pauses play and sweeps a hand sideways until a slide cuts the target spider's thread. The
 * overlay listens on the whole game screen but leaves the crossing test to the spider, and it ends
 * itself before the spider is hit.
 */
#include "game/play/help/HelpView4.hpp"

#include "game/play/GameView.hpp"
#include "game/play/enemies/Spider1View.hpp"

#include "gaming/core/GameGlobals.hpp"
#include "gaming/effects/Move.hpp"

namespace game {

HelpView4::HelpView4(GameView& game) : HelpViewBase(game, NUMBER, "${help4}", 800) {}

void HelpView4::show(const std::shared_ptr<gaming::Sprite>& target) {
    setTarget(target);
    pauseGame();
    showPanel();
    const auto stage = gaming::GameGlobals::stageSize();
    // Without a stage size, the game view's own size serves.
    const double stageWidth = stage ? stage->x : game().width();
    const double stageHeight = stage ? stage->y : game().height();
    const double left = stageWidth / 2 - rcpx(SWEEP_HALF_WIDTH);
    const double right = stageWidth / 2 + rcpx(SWEEP_HALF_WIDTH);
    showHand(left, stageHeight - rcpx(SWEEP_HEIGHT));
    // A slide anywhere on the screen may cross the thread.
    listen(game(), [this](platform::TouchEvent& event) { onTouch(event); });
    auto sweep = std::make_shared<gaming::Move>(hand(), SWEEP_MS, right, gaming::AnimationBase::NONE, left);
    sweep->setLoop(true);
    animateHand(sweep);
}

void HelpView4::onTouch(platform::TouchEvent& event) {
    const auto spider = std::dynamic_pointer_cast<Spider1View>(target());
    if (!spider) return;
    for (const platform::Touch* touch : event.getTouches(&game(), platform::TouchPhase::Moved)) {
        if (!begunSinceDrawn(*touch) || !spider->isCut(*touch)) continue;
        const auto keepAlive = shared_from_this();  // the screen may hold the last reference
        markLearned();
        release();
        resumeGame();
        // Called directly, because the spider's own touch path ignores cuts while its flag is off.
        // The local pointer keeps the spider alive through the release above, and returning makes
        // one cut the last.
        spider->hit();
        return;
    }
}

}  // namespace game
