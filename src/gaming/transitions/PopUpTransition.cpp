/*
 * Grows the new screen from a tenth of its size while the old one shrinks to nothing, through the
 * base class's two animations. startGroup() only prepares the pop-up and queues the start;
 * startDeferred() centres its pivot and plays the group; complete() undoes pivot, position and
 * scale. started_ and savedAlpha_ carry the state between these steps.
 */
#include "gaming/transitions/PopUpTransition.hpp"

#include "gaming/async/Deferred.hpp"
#include "gaming/components/Sprite.hpp"
#include "gaming/effects/Scale.hpp"

namespace gaming {

namespace {
std::shared_ptr<Scale> scale(double toScale, double fromScale, std::optional<std::string> easing = std::nullopt) {
    auto effect = std::make_shared<Scale>(nullptr, AnimationBase::NONE, toScale, fromScale);
    effect->setTransition(std::move(easing));
    return effect;
}

void setScale(Sprite& screen, double value) {
    screen.setScaleX(value);
    screen.setScaleY(value);
}
}  // namespace

PopUpTransition::PopUpTransition(std::string trigger, std::string fromState, std::string toState, double duration)
    : ParallelTransition(std::move(trigger), std::move(fromState), std::move(toState), scale(0, 1),
                         scale(1, START_SCALE, "easeIn")) {
    this->duration = duration;
}

void PopUpTransition::startGroup(const std::shared_ptr<Parallel>& group) {
    started_ = false;
    savedAlpha_ = 1;
    if (auto popUp = screenOf(to())) {
        setScale(*popUp, START_SCALE);
        savedAlpha_ = popUp->alpha();
        popUp->setAlpha(WAITING_ALPHA);
    }
    std::weak_ptr<Parallel> weakGroup = group;
    callAsync([this, alive = life_.watch(), weakGroup] {
        // The base complete() leaves group_ set, so a play that ended early still matches its
        // group; isPlaying() is what tells it apart.
        auto pending = weakGroup.lock();
        // A later play, or an end() before the start, has taken this group's place.
        if (alive.expired() || !pending || pending != this->group() || !isPlaying()) return;
        startDeferred(pending);
    });
}

void PopUpTransition::startDeferred(const std::shared_ptr<Parallel>& group) {
    started_ = true;
    if (auto popUp = screenOf(to())) {
        // Scaled about its centre while it stays where its layout put it.
        const double pivotX = popUp->width() / 2;
        const double pivotY = popUp->height() / 2;
        // With width() 200 and x() 50 the pivot becomes 100 and the position 150, so at full size
        // the left edge is still at 50.
        popUp->setActualPivots(pivotX, pivotY);
        popUp->setActualPosition(popUp->x() + pivotX, popUp->y() + pivotY);
        popUp->setAlpha(savedAlpha_);
    }
    group->play();
}

void PopUpTransition::complete() {
    // What this play needs is read before the base call, whose callback may start another play and
    // overwrite it.
    const auto fromScreen = screenOf(from());
    const auto popUp = screenOf(to());
    const bool started = std::exchange(started_, false);
    const double savedAlpha = savedAlpha_;
    ParallelTransition::complete();
    if (popUp) {
        // Ended before the deferred start: the pop-up still shows its waiting alpha.
        if (!started) popUp->setAlpha(savedAlpha);
        // Takes the pivot offset off again, for example 150 - 100 = 50. The pivots are cleared
        // only afterwards, since this line reads them.
        popUp->setActualPosition(popUp->x() - popUp->pivotX(), popUp->y() - popUp->pivotY());
        popUp->setActualPivots(0, 0);
        setScale(*popUp, 1);
    }
    if (fromScreen) setScale(*fromScreen, 1);
}

}  // namespace gaming
