/*
 * Carries out a switch of screens in one synchronous pass and supplies the steps that other
 * transitions build on. play() stores its arguments, then works through the navigator to swap the
 * screens and assets, sending view events to the screens themselves. Steps that need the navigator
 * do nothing once it is gone.
 */
#include "gaming/transitions/BasicTransition.hpp"

#include "gaming/components/Sprite.hpp"
#include "gaming/navigation/ViewEvent.hpp"
#include "gaming/navigation/ViewNavigator.hpp"
#include "gaming/navigation/ViewState.hpp"

#include "platform/core/Runtime.hpp"

namespace gaming {

BasicTransition::BasicTransition(std::string trigger, std::string fromState, std::string toState)
    : trigger_(std::move(trigger)), fromState_(std::move(fromState)), toState_(std::move(toState)) {}

// The raw pointer is paired with a life watch, which navigator() checks before handing the pointer
// out.
void BasicTransition::setNavigator(ViewNavigator* navigator) {
    navigator_ = navigator;
    navigatorAlive_ = navigator ? navigator->lifeWatch() : platform::LifeToken::Watch{};
}

ViewNavigator* BasicTransition::navigator() const { return navigatorAlive_.expired() ? nullptr : navigator_; }

void BasicTransition::store(ViewStatePtr fromViewState, ViewStatePtr toViewState, TransitionCallback callBack,
                            CompleteArgs args) {
    from_ = std::move(fromViewState);
    to_ = std::move(toViewState);
    callBack_ = std::move(callBack);
    args_ = std::move(args);
}

void BasicTransition::play(ViewStatePtr fromViewState, ViewStatePtr toViewState, TransitionCallback callBack,
                           CompleteArgs args) {
    store(std::move(fromViewState), std::move(toViewState), std::move(callBack), std::move(args));
    // Local copies, because a view-event handler may start another play on this same object, and
    // store() would then overwrite from_ and to_.
    const ViewStatePtr from = from_;
    const ViewStatePtr to = to_;
    hide(from);
    notify(from, ViewEvent::REMOVING_FROM_NAVIGATOR);
    notify(from, ViewEvent::REMOVED_FROM_NAVIGATOR);
    // Must come before the notifications to the new state: its screen may not exist until
    // showViewState() makes it, and notify() skips a state without one.
    show(to);
    notify(to, ViewEvent::ADDING_TO_NAVIGATOR);
    notify(to, ViewEvent::ADDED_TO_NAVIGATOR);
    switchAssets(to);
    invokeCallBack();
}

std::shared_ptr<Sprite> BasicTransition::screenOf(const ViewStatePtr& state) {
    return state ? state->view() : nullptr;
}

void BasicTransition::show(const ViewStatePtr& state) const {
    if (auto* nav = navigator()) nav->showViewState(state);
}

void BasicTransition::hide(const ViewStatePtr& state) const {
    if (auto* nav = navigator()) nav->hideViewState(state);
}

void BasicTransition::notify(const ViewStatePtr& state, const char* type) {
    if (auto screen = screenOf(state)) {
        ViewEvent event(type);
        screen->dispatchEvent(event);
    }
}

pindra::FuturePtr BasicTransition::switchAssets(const ViewStatePtr& state) const {
    auto* nav = navigator();
    if (!nav || !state || !state->assetState()) return nullptr;
    return nav->assetManager.switchToState(state->assetState());
}

void BasicTransition::invokeCallBack() {
    if (!callBack_) return;
    // Copied first, since the callback may replay this transition and so replace the stored
    // function while it is still running.
    const TransitionCallback callBack = callBack_;
    const CompleteArgs args = args_;
    callBack(args);
}

void BasicTransition::releaseLater(std::shared_ptr<void> object) {
    if (object) platform::Runtime::current().callNextFrame([keep = std::move(object)] {});
}

}  // namespace gaming
