/*
 * Turns view-state events that reach the container into changes of screen, pop-up and assets.
 * System events and the back key are re-sent as view-state events on the container, so they arrive
 * at handleTrigger by the same route as a request from a screen. There a target is found, the
 * current state or pop-up is updated and a transition is played, which calls back into
 * showViewState, hideViewState and assetManager. The container is held weakly, so code that needs
 * it locks it first and does nothing when it is gone. Stage listeners last as long as the
 * container is set, trigger listeners only while it is on stage.
 */
#include "gaming/navigation/ViewNavigator.hpp"

#include "gaming/components/Sprite.hpp"
#include "gaming/components/classic/StageSprite.hpp"
#include "gaming/core/GameGlobals.hpp"
#include "gaming/core/SystemManager.hpp"
#include "gaming/events/SystemEvent.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"
#include "gaming/navigation/ViewStateEvent.hpp"
#include "gaming/transitions/BasicTransition.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/display/Display.hpp"
#include "platform/trace/Trace.hpp"

namespace gaming {

namespace {
// Every view-state event type that goes through trigger handling.
constexpr const char* TRIGGERS[] = {
    ViewStateEvent::ACTIVATE,      ViewStateEvent::DEACTIVATE,      ViewStateEvent::BACK,
    ViewStateEvent::CONTEXT_LOST,  ViewStateEvent::CONTEXT_CREATE,  ViewStateEvent::OPEN_POPUP,
    ViewStateEvent::SWITCH_TO_STATE,
};

// Returns a reference, hence the static empty string. An event of another class that shares a type
// name yields the empty name, which handleTrigger treats as "no target named".
const std::string& stateNameOf(const platform::Event& event) {
    static const std::string none;
    const auto* viewStateEvent = dynamic_cast<const ViewStateEvent*>(&event);
    return viewStateEvent ? viewStateEvent->state() : none;
}

Layouts fillContainer() { return {$width(100).pct(), $height(100).pct()}; }
}  // namespace

// The default transition stays out of the table: it is the fallback when choose() finds nothing,
// and so never supplies a target to resolveTarget().
ViewNavigator::ViewNavigator(const std::shared_ptr<Sprite>& container)
    : poPupCover(std::make_shared<PopUpCover>()),
      defaultTransition_(std::make_shared<BasicTransition>("default", TransitionTable::ANY, TransitionTable::ANY)) {
    setContainer(container);
}

ViewNavigator::~ViewNavigator() = default;

// Both listener lists are dropped before the new container is stored, so the old one can no longer
// drive this navigator. Passing null leaves it detached.
void ViewNavigator::setContainer(const std::shared_ptr<Sprite>& container) {
    stopListening();
    stageListeners_.clear();
    container_ = container;
    if (!container) return;
    stageListeners_.emplace_back(container->addEventListener(platform::DisplayEvent::ADDED_TO_STAGE,
                                                             [this](platform::Event&) { startListening(); }));
    stageListeners_.emplace_back(container->addEventListener(platform::DisplayEvent::REMOVED_FROM_STAGE,
                                                             [this](platform::Event&) { stopListening(); }));
    // A container already on stage has had its ADDED_TO_STAGE event, so listening must start here.
    if (container->isOnStage()) startListening();
}

// Clears the list first, so a repeated call does not register handlers twice and make one event
// play two transitions.
void ViewNavigator::startListening() {
    stopListening();
    auto container = this->container();
    if (!container) return;
    for (const char* type : TRIGGERS) {
        triggerListeners_.emplace_back(container->addEventListener(
            type, [this](platform::Event& event) { handleTrigger(event.type(), stateNameOf(event)); }));
    }
    // Kept apart from TRIGGERS because closing a pop-up looks up no target and plays no
    // transition.
    triggerListeners_.emplace_back(container->addEventListener(
        ViewStateEvent::CLOSE_POPUP, [this](platform::Event& event) { closePopUp(stateNameOf(event)); }));

    if (auto manager = GameGlobals::systemManager()) {
        triggerListeners_.emplace_back(
            manager->addEventListener(SystemEvent::ACTIVATE, [this](platform::Event&) { onActivate(); }));
        triggerListeners_.emplace_back(manager->addEventListener(
            SystemEvent::CONTEXT_LOST, [this](platform::Event&) { onActivateWithoutContext(); }));
        triggerListeners_.emplace_back(manager->addEventListener(
            SystemEvent::DEACTIVATE, [this](platform::Event&) { dispatchOnContainer(ViewStateEvent::DEACTIVATE); }));
        triggerListeners_.emplace_back(
            manager->addEventListener(SystemEvent::CONTEXT_CREATE, [this](platform::Event&) { onContextCreated(); }));
    }
    triggerListeners_.emplace_back(platform::Runtime::current().addEventListener(
        platform::RuntimeEvent::BACK_KEY, [this](platform::Event& event) { onBackKey(event); }));
}

void ViewNavigator::stopListening() { triggerListeners_.clear(); }

ViewStatePtr ViewNavigator::getViewState(const std::string& name) const {
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : it->second;
}

// Under the INIT policy the ViewState constructor makes the screen, so the view class may run
// during registration. A replaced state leaves the map but lives on while currentViewState or
// currentPopUp_ still points to it.
void ViewNavigator::registerState(ViewClass viewClass, bool popUp, const std::string& name,
                                  pindra::AssetStatePtr assetState, const std::string& creaionPolicy) {
    if (assetState) assetManager.addState(assetState);
    states_[name] = std::make_shared<ViewState>(std::move(viewClass), popUp, name, std::move(assetState), creaionPolicy);
}

void ViewNavigator::addView(ViewClass viewClass, const std::string& name, pindra::AssetStatePtr assetState,
                            const std::string& creaionPolicy) {
    registerState(std::move(viewClass), false, name, std::move(assetState), creaionPolicy);
}

void ViewNavigator::addPopUpView(ViewClass viewClass, const std::string& name, pindra::AssetStatePtr assetState,
                                 const std::string& creaionPolicy) {
    registerState(std::move(viewClass), true, name, std::move(assetState), creaionPolicy);
}

void ViewNavigator::addTransition(TransitionPtr transition) { transitions_.add(std::move(transition)); }

// The screen made last is checked before getView() is called, because under NOCACHE that call
// would build a second screen beside the one already shown.
void ViewNavigator::showViewState(const ViewStatePtr& viewState) {
    auto container = this->container();
    if (!viewState || !container) return;
    if (const auto& shown = viewState->view(); shown && shown->parent() == container.get()) return;
    auto view = viewState->getView();
    if (view && view->parent() != container.get()) container->addElement(view);
}

bool ViewNavigator::isShown(const ViewStatePtr& viewState) const {
    const auto container = this->container();
    return viewState && container && viewState->view() && viewState->view()->parent() == container.get();
}

void ViewNavigator::hideViewState(const ViewStatePtr& viewState) {
    if (isShown(viewState)) container()->removeElement(viewState->view());
}

// A name carried by the event wins over the table. Without one, the table needs a current state to
// start from, so before the first switch such a trigger resolves to nothing.
std::optional<std::string> ViewNavigator::resolveTarget(const std::string& type, const std::string& stateName) const {
    if (!stateName.empty()) return stateName;
    if (!currentViewState) return std::nullopt;
    return transitions_.resolveTarget(type, currentViewState->name());
}

// Example: "switchToState" naming "b" while "a" is current makes "b" current, then looks for a
// transition keyed (a, b), (*, b), (a, *) and (*, *) in turn, and falls back to the default one. A
// trigger whose target is unresolved or not registered changes nothing.
void ViewNavigator::handleTrigger(const std::string& type, const std::string& stateName) {
    // Back closes an open pop-up before it can change the screen beneath.
    if (type == ViewStateEvent::BACK && currentPopUp_) {
        closePopUp(currentPopUp_->name());
        return;
    }
    const auto targetName = resolveTarget(type, stateName);
    const ViewStatePtr target = targetName ? getViewState(*targetName) : nullptr;
    if (!target) return;

    // Kept before the switch, since the transition needs the old state after currentViewState has
    // moved on. Handlers that run during the play already see the new one.
    const ViewStatePtr previous = currentViewState;
    if (target->popUp()) {
        currentPopUp_ = target;
        // The cover goes in before the transition plays, so that the pop-up's screen is appended
        // above it.
        showCover();
    } else {
        currentViewState = target;
    }
    traceTrigger(type, previous, target);
    const auto from = previous ? std::optional<std::string>(previous->name()) : std::nullopt;
    TransitionPtr transition = transitions_.choose(type, from, target->name());
    if (!transition) transition = defaultTransition_;
    // Set before each play, because a transition object may be shared and works on the navigator
    // it was given last.
    transition->setNavigator(this);
    // A pop-up is chosen by the current screen's name but played with no old state, so the screen
    // beneath stays in the container.
    transition->play(target->popUp() ? nullptr : previous, target);
}

// Opening a pop-up leaves the current screen in place, so only a switch records "from", which is
// empty on the first one.
void ViewNavigator::traceTrigger(const std::string& type, const ViewStatePtr& previous, const ViewStatePtr& target) {
    platform::trace::emit(target->popUp() ? "popUpOpened" : "viewStateSwitched", [&](platform::TraceLine& line) {
        if (!target->popUp()) line.add("from", previous ? previous->name() : "");
        line.add("to", target->name()).add("by", type);
    });
}

void ViewNavigator::showCover() {
    auto container = this->container();
    if (poPupCover && container && poPupCover->parent() != container.get()) {
        container->addElement(poPupCover, fillContainer());
    }
}

void ViewNavigator::closePopUp(const std::string& name) {
    const ViewStatePtr state = getViewState(name);
    if (!state) return;
    // A close of a pop-up that is not open is harmless, and not traced as a close.
    const bool open = currentPopUp_ == state || isShown(state);
    // Whether the pop-up was open is worked out before this removal, as isShown() would be false
    // after it.
    hideViewState(state);
    if (open) platform::trace::emit("popUpClosed", [&](platform::TraceLine& line) { line.add("name", name); });
    currentPopUp_ = nullptr;
    auto container = this->container();
    if (poPupCover && container && poPupCover->parent() == container.get()) container->removeElement(poPupCover);
}

// Does nothing when an earlier listener has already prevented the default, or when the container
// is off stage.
void ViewNavigator::onBackKey(platform::Event& event) {
    if (event.isDefaultPrevented()) return;
    auto container = this->container();
    if (!container || !container->isOnStage()) return;
    dispatchOnContainer(ViewStateEvent::BACK);
    // Handled even when nothing answered: the back key never leaves the application by itself.
    event.preventDefault();
}

// The locked pointer keeps the container alive through the dispatch, even if a handler drops its
// other owners.
void ViewNavigator::dispatchOnContainer(const char* type) {
    if (auto container = this->container()) {
        ViewStateEvent event(type);
        container->dispatchEvent(event);
    }
}

// Assets are disabled and released before the event goes out, so its listeners run with the
// current asset state already released.
void ViewNavigator::onActivateWithoutContext() {
    assetManager.setEnabled(false);
    assetManager.releaseCurrentState();
    dispatchOnContainer(ViewStateEvent::CONTEXT_LOST);
}

// The event goes out before the reload, so a transition it triggers can change the current state
// first. Without a hibernate view or a container the assets reload with nothing shown over them.
void ViewNavigator::onActivate() {
    dispatchOnContainer(ViewStateEvent::ACTIVATE);
    assetManager.setEnabled(true);
    auto container = this->container();
    auto view = hibernateView;
    if (!view || !container) {
        reloadCurrentState({}, {});
        return;
    }
    // `show` runs at once and may hold the container strongly. `hide` waits for the load, so it
    // holds it weakly, and a pending load does not keep a discarded container alive.
    std::weak_ptr<Sprite> host = container;
    reloadCurrentState([view, container] { container->addElement(view, fillContainer()); },
                       [view, host] {
                           auto container = host.lock();
                           // The view may have been moved elsewhere while loading, so it is
                           // removed only if this container is still its parent.
                           if (container && view->parent() == container.get()) container->removeElement(view);
                       });
}

void ViewNavigator::onContextCreated() {
    dispatchOnContainer(ViewStateEvent::CONTEXT_CREATE);
    assetManager.setEnabled(true);
    auto view = lostContextView;
    if (!view) {
        reloadCurrentState({}, {});
        return;
    }
    // A missing display costs only the lost-context view; the assets are reloaded all the same.
    if (!platform::Display::hasCurrent()) {
        platform::logWarn("No display to show the lost-context view on");
        reloadCurrentState({}, {});
        return;
    }
    std::weak_ptr<platform::Stage> layer = platform::Display::current().classicLayerPtr();
    reloadCurrentState(
        [view, layer] {
            // The view goes onto the stage without layout records, so it is sized directly when
            // the stage size is known.
            if (const auto size = GameGlobals::stageSize()) view->setActualSize(size->x, size->y);
            if (auto classic = layer.lock()) classic->addChild(view);
        },
        [view, layer] {
            if (auto classic = layer.lock(); classic && view->parent() == classic.get()) classic->removeChild(view.get());
        });
}

// `show` runs before the load starts, so the view is up even if loading completes quickly. Two
// empty functions make this a plain reload.
void ViewNavigator::reloadCurrentState(std::function<void()> show, std::function<void()> hide) {
    if (show) show();
    auto loading = assetManager.loadCurrentState();
    if (!hide) return;
    // `hide` holds what it takes off, so it runs even when the navigator is gone by then.
    loading->then(std::move(hide));
}

}  // namespace gaming
