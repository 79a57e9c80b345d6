/*
 * Moves between asset states; a name or index that finds a registered state ends in
 * switchToState(). That method releases what the next state does not share, makes it current and
 * then loads it. Asking for the state that is already current loads nothing and answers on the
 * next frame.
 */
#include "pindra/assets/AssetManager.hpp"

#include <algorithm>

namespace pindra {

AssetManager::AssetManager(const std::vector<AssetStatePtr>& states) { setStates(states); }

void AssetManager::setStates(const std::vector<AssetStatePtr>& states) {
    for (const AssetStatePtr& state : states) addState(state);
}

void AssetManager::addState(AssetStatePtr state) {
    // Compared by handle, so two states of the same name can both be registered. Refusing null
    // lets the name lookup dereference every entry.
    if (!state || std::find(states_.begin(), states_.end(), state) != states_.end()) return;
    states_.push_back(std::move(state));
}

FuturePtr AssetManager::switchToState(AssetStatePtr state) {
    if (state == current_) return Future::nextFrame();
    // Release comes before load: going from bundles A, B to B, C unloads A, then asks B and C to
    // load. With no next state, all are unloaded.
    if (current_) current_->releaseDifference(state.get());
    current_ = std::move(state);
    return loadCurrentState();
}

FuturePtr AssetManager::switchToStateName(const std::string& name) {
    if (current_ && current_->name() == name) return Future::nextFrame();
    auto named = std::find_if(states_.begin(), states_.end(),
                              [&](const AssetStatePtr& state) { return state->name() == name; });
    if (named != states_.end()) return switchToState(*named);
    switchToState(nullptr);
    return Future::nextFrame();
}

FuturePtr AssetManager::switchToStateIndex(int index) {
    if (index == indexOfCurrent()) return Future::nextFrame();
    if (index >= 0 && index < static_cast<int>(states_.size())) return switchToState(states_[index]);
    return switchToState(nullptr);
}

void AssetManager::releaseCurrentState() {
    if (current_) current_->release();
}

FuturePtr AssetManager::loadCurrentState() {
    if (current_ && enabled_) return current_->load();
    return Future::nextFrame();
}

int AssetManager::indexOfCurrent() const {
    auto it = std::find(states_.begin(), states_.end(), current_);
    if (!current_ || it == states_.end()) return -1;
    return static_cast<int>(it - states_.begin());
}

}  // namespace pindra
