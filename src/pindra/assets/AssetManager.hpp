#pragma once

#include "pindra/assets/AssetState.hpp"

#include <memory>
#include <string>
#include <vector>

namespace pindra {

using AssetStatePtr = std::shared_ptr<AssetState>;

// Switches the application between asset states: the bundles the new state lacks are unloaded at
// once, then every bundle of the new state is asked to load (those already loaded answer on the
// next frame). While disabled (after a lost GPU context) it switches and unloads but loads nothing.
class AssetManager {
public:
    explicit AssetManager(const std::vector<AssetStatePtr>& states = {});

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Adds each state of the list that is not registered yet.
    void setStates(const std::vector<AssetStatePtr>& states);
    std::vector<AssetStatePtr> getStates() const { return states_; }
    // Appends the state unless this very state is registered already.
    void addState(AssetStatePtr state);
    const AssetStatePtr& currentState() const { return current_; }

    // The state need not be registered; none leaves no current state.
    FuturePtr switchToState(AssetStatePtr state);
    // The first registered state of that name; with none, no state.
    FuturePtr switchToStateName(const std::string& name);
    // The registered state at `index`; outside the list, no state.
    FuturePtr switchToStateIndex(int index);
    // Unloads the current state's bundles; the state stays current.
    void releaseCurrentState();
    // The current state's load, or the next frame when there is none or the manager is disabled.
    FuturePtr loadCurrentState();

private:
    int indexOfCurrent() const;

    bool enabled_ = true;
    std::vector<AssetStatePtr> states_;
    AssetStatePtr current_;
};

}  // namespace pindra
