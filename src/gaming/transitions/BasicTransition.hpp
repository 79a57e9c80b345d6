#pragma once

#include "gaming/transitions/ITransition.hpp"

#include "pindra/async/Future.hpp"

#include "platform/core/LifeToken.hpp"

namespace gaming {

class Sprite;

// The immediate switch: the old screen goes, the new one comes, all within play(). The new
// state's assets are switched to without waiting, so the new screen may show while they load.
class BasicTransition : public ITransition {
public:
    BasicTransition(std::string trigger, std::string fromState, std::string toState);

    const std::string& trigger() const override { return trigger_; }
    void setTrigger(std::string trigger) override { trigger_ = std::move(trigger); }
    const std::string& fromState() const override { return fromState_; }
    void setFromState(std::string state) override { fromState_ = std::move(state); }
    const std::string& toState() const override { return toState_; }
    void setToState(std::string state) override { toState_ = std::move(state); }

    void setNavigator(ViewNavigator* navigator) override;
    bool isPlaying() const override { return false; }

    // Also calls the callback, when one is given, once the switch is done.
    void play(ViewStatePtr fromViewState, ViewStatePtr toViewState, TransitionCallback callBack = {},
              CompleteArgs args = {}) override;
    void end() override {}

protected:
    // Keeps what a play works on: the states, the callback and its arguments.
    void store(ViewStatePtr fromViewState, ViewStatePtr toViewState, TransitionCallback callBack, CompleteArgs args);
    // The navigator of the latest play, or none once it is gone.
    ViewNavigator* navigator() const;
    const ViewStatePtr& from() const { return from_; }
    const ViewStatePtr& to() const { return to_; }
    // The screen a state shows (none for a missing state or one not made yet).
    static std::shared_ptr<Sprite> screenOf(const ViewStatePtr& state);

    void show(const ViewStatePtr& state) const;
    void hide(const ViewStatePtr& state) const;
    // Sends a view event of that type to the state's screen, if there is one.
    static void notify(const ViewStatePtr& state, const char* type);
    // Switches the navigator's assets to the state's asset state, when it has one; the future of
    // that switch, or none when nothing was switched.
    pindra::FuturePtr switchAssets(const ViewStatePtr& state) const;
    // Calls the stored callback, if any, with its arguments.
    void invokeCallBack();
    // Keeps the object until the next frame: a new play may start inside the completion of
    // something the previous play made, which must not be destroyed before it has returned.
    static void releaseLater(std::shared_ptr<void> object);

private:
    std::string trigger_;
    std::string fromState_;
    std::string toState_;
    ViewNavigator* navigator_ = nullptr;
    platform::LifeToken::Watch navigatorAlive_;
    ViewStatePtr from_;
    ViewStatePtr to_;
    TransitionCallback callBack_;
    CompleteArgs args_;
};

}  // namespace gaming
