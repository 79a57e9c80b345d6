#pragma once

#include "gaming/effects/IAnimation.hpp"

#include <functional>
#include <memory>
#include <string>

namespace gaming {

class ViewNavigator;
class ViewState;

using ViewStatePtr = std::shared_ptr<ViewState>;
using TransitionCallback = std::function<void(const CompleteArgs&)>;

// A way from one view state to another: takes the old screen out, puts the new one in, tells
// both through view events and switches the navigator's assets. The navigator finds it by its
// trigger, from-state and to-state ("*" is matched as an ordinary text), hands itself over just
// before each play and replays the same object every time it is chosen.
class ITransition {
public:
    virtual ~ITransition() = default;

    virtual const std::string& trigger() const = 0;
    virtual void setTrigger(std::string trigger) = 0;
    virtual const std::string& fromState() const = 0;
    virtual void setFromState(std::string state) = 0;
    virtual const std::string& toState() const = 0;
    virtual void setToState(std::string state) = 0;

    virtual void setNavigator(ViewNavigator* navigator) = 0;
    virtual bool isPlaying() const = 0;

    // Either state may be none. `callBack`, when given, is called with `args` once done.
    virtual void play(ViewStatePtr fromViewState, ViewStatePtr toViewState, TransitionCallback callBack = {},
                      CompleteArgs args = {}) = 0;
    // Finishes a running transition at once.
    virtual void end() = 0;
};

using TransitionPtr = std::shared_ptr<ITransition>;

}  // namespace gaming
