#pragma once

#include "gaming/navigation/CreationPolicy.hpp"
#include "gaming/navigation/PopUpCover.hpp"
#include "gaming/navigation/TransitionTable.hpp"
#include "gaming/navigation/ViewState.hpp"

#include "platform/core/LifeToken.hpp"
#include "platform/events/EventDispatcher.hpp"

#include "pindra/assets/AssetManager.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gaming {

class Sprite;
class StageSprite;

// Owns the screens of one container: registers them as named view states with their asset
// states, answers the view-state events that bubble up to the container through its table of
// transitions, and turns the back key, the application's deactivation and reactivation and the
// re-creation of the GPU context into such events. It listens only while its container is in
// the display tree.
class ViewNavigator {
public:
    explicit ViewNavigator(const std::shared_ptr<Sprite>& container = nullptr);
    ~ViewNavigator();
    ViewNavigator(const ViewNavigator&) = delete;
    ViewNavigator& operator=(const ViewNavigator&) = delete;

    // The container is not owned: it usually owns the navigator.
    std::shared_ptr<Sprite> container() const { return container_.lock(); }
    void setContainer(const std::shared_ptr<Sprite>& container);

    // The current screen's state (never a pop-up); none until the first switch.
    ViewStatePtr currentViewState;
    pindra::AssetManager assetManager;
    // Shown behind an open pop-up; none opens pop-ups without a cover.
    std::shared_ptr<PopUpCover> poPupCover;
    // Shown over the screens while the current assets reload after reactivation.
    std::shared_ptr<Sprite> hibernateView;
    // Shown on the classic layer while the current assets reload after the GPU context came back.
    std::shared_ptr<StageSprite> lostContextView;

    const ViewStatePtr& currentPopUpState() const { return currentPopUp_; }
    // The registered state of that name, or none.
    ViewStatePtr getViewState(const std::string& name) const;

    // Registers a screen (replacing a state of the same name) and its asset state.
    void addView(ViewClass viewClass, const std::string& name, pindra::AssetStatePtr assetState = nullptr,
                 const std::string& creaionPolicy = CreationPolicy::ONDEMAND);
    void addPopUpView(ViewClass viewClass, const std::string& name, pindra::AssetStatePtr assetState = nullptr,
                      const std::string& creaionPolicy = CreationPolicy::ONDEMAND);
    void addTransition(TransitionPtr transition);

    // Appends the state's screen on top unless it is a child already; its own records lay it out.
    void showViewState(const ViewStatePtr& viewState);
    // Takes the state's screen out of the container, if it is there.
    // Its screen is in the container.
    bool isShown(const ViewStatePtr& viewState) const;
    void hideViewState(const ViewStatePtr& viewState);

    // Lets transitions know when the navigator they were given is gone.
    platform::LifeToken::Watch lifeWatch() const { return life_.watch(); }

private:
    void registerState(ViewClass viewClass, bool popUp, const std::string& name,
                       pindra::AssetStatePtr assetState, const std::string& creaionPolicy);
    void startListening();
    void stopListening();
    // Trigger handling: find the target, update the current state or pop-up, play a transition.
    void handleTrigger(const std::string& type, const std::string& stateName);
    std::optional<std::string> resolveTarget(const std::string& type, const std::string& stateName) const;
    void closePopUp(const std::string& name);
    void traceTrigger(const std::string& type, const ViewStatePtr& previous, const ViewStatePtr& target);
    void showCover();
    void onBackKey(platform::Event& event);
    void onActivate();
    void onActivateWithoutContext();
    void onContextCreated();
    void dispatchOnContainer(const char* type);
    // Shows `show` while the current asset state reloads and calls `hide` once it has loaded.
    void reloadCurrentState(std::function<void()> show, std::function<void()> hide);

    std::weak_ptr<Sprite> container_;
    ViewStatePtr currentPopUp_;
    std::map<std::string, ViewStatePtr> states_;
    TransitionTable transitions_;
    TransitionPtr defaultTransition_;
    std::vector<platform::ScopedListener> stageListeners_;
    std::vector<platform::ScopedListener> triggerListeners_;
    platform::LifeToken life_;
};

}  // namespace gaming
