/*
 * Runs a transition with the old and the new screen present together. play() stores the request,
 * switches the assets, shows the new screen and hands a fresh group of aimed animations to
 * startGroup(). The group's completion, end() and an empty animation list lead to complete(),
 * which hides the old screen and reports back. group_ identifies the current play.
 */
#include "gaming/transitions/ParallelTransition.hpp"

#include "gaming/components/Sprite.hpp"
#include "gaming/navigation/ViewEvent.hpp"

namespace gaming {

ParallelTransition::ParallelTransition(std::string trigger, std::string fromState, std::string toState,
                                       std::shared_ptr<IAnimation> fromAnimation,
                                       std::shared_ptr<IAnimation> toAnimation)
    : BasicTransition(std::move(trigger), std::move(fromState), std::move(toState)),
      fromAnimation(std::move(fromAnimation)),
      toAnimation(std::move(toAnimation)) {}

void ParallelTransition::play(ViewStatePtr fromViewState, ViewStatePtr toViewState, TransitionCallback callBack,
                              CompleteArgs args) {
    store(std::move(fromViewState), std::move(toViewState), std::move(callBack), std::move(args));
    playing_ = true;
    // play() can be called from the callback, which runs inside the old group's own completion, so
    // that group is handed on instead of being dropped here.
    releaseLater(std::move(group_));
    notify(from(), ViewEvent::REMOVING_FROM_NAVIGATOR);
    switchAssets(to());
    show(to());
    notify(to(), ViewEvent::ADDING_TO_NAVIGATOR);

    AnimationList animations = aimAnimations();
    if (animations.empty()) {
        complete();
        return;
    }
    group_ = std::make_shared<Parallel>(nullptr, duration, std::move(animations));
    group_->setDisposeOnComplete(true);
    // The group holds this handler, so a strong pointer to the group in it would form a cycle.
    group_->onComplete([this, alive = life_.watch(), group = std::weak_ptr<Parallel>(group_)] {
        // Only the group of the latest play completes the transition.
        if (!alive.expired() && group.lock() == group_) complete();
    });
    startGroup(group_);
}

AnimationList ParallelTransition::aimAnimations() const {
    AnimationList animations;
    const auto fromScreen = screenOf(from());
    const auto toScreen = screenOf(to());
    if (fromAnimation && fromScreen) {
        // The same animation objects serve every play of this transition, so the target has to be
        // set again.
        fromAnimation->setTarget(fromScreen);
        animations.push_back(fromAnimation);
    }
    if (toAnimation && toScreen) {
        toAnimation->setTarget(toScreen);
        animations.push_back(toAnimation);
    }
    return animations;
}

void ParallelTransition::startGroup(const std::shared_ptr<Parallel>& group) { group->play(); }

void ParallelTransition::end() {
    if (playing_ && group_) group_->end();
}

void ParallelTransition::complete() {
    // Cleared before the callback: a play() started from there sets it to true again, and clearing
    // it afterwards would undo that.
    playing_ = false;
    const ViewStatePtr from = this->from();
    const ViewStatePtr to = this->to();
    hide(from);
    show(to);
    notify(from, ViewEvent::REMOVED_FROM_NAVIGATOR);
    notify(to, ViewEvent::ADDED_TO_NAVIGATOR);
    invokeCallBack();
}

}  // namespace gaming
