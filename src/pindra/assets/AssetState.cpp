/*
 * Loads and unloads the bundles of one state as a unit. load() joins the single loads into one
 * future, while releaseDifference() spares the bundles whose names the next state also holds. The
 * loops need no null checks, because addBundle() turns such entries away.
 */
#include "pindra/assets/AssetState.hpp"

#include "pindra/async/GroupCompleter.hpp"
#include "pindra/utils/Log.hpp"

#include <algorithm>

namespace pindra {

AssetState::AssetState(std::string name, std::vector<AssetBundlePtr> bundles) : name_(std::move(name)) {
    setBundles(bundles);
}

void AssetState::setBundles(const std::vector<AssetBundlePtr>& bundles) {
    for (const AssetBundlePtr& bundle : bundles) addBundle(bundle);
}

void AssetState::addBundle(AssetBundlePtr bundle) {
    if (!bundle) {
        Log::warn("Asset state \"{0}\" was given no bundle; it is left out", name_);
        return;
    }
    bundles_.push_back(std::move(bundle));
}

FuturePtr AssetState::load() {
    if (bundles_.empty()) return Future::nextFrame();
    std::vector<FuturePtr> loads;
    loads.reserve(bundles_.size());
    for (const AssetBundlePtr& bundle : bundles_) loads.push_back(bundle->load());
    return Future::forEach(std::move(loads));
}

void AssetState::release() {
    // getBundles() returns a copy, so an unload() that leads to a change of this state's list does
    // not disturb the loop.
    for (const AssetBundlePtr& bundle : getBundles()) bundle->unload();
}

void AssetState::releaseDifference(const AssetState* nextState) {
    for (const AssetBundlePtr& bundle : getBundles()) {
        // A different handle with the same name counts as held, since unloading it would drop
        // assets the next state shares.
        if (nextState == nullptr || !nextState->holdsBundleNamed(bundle->name())) bundle->unload();
    }
}

bool AssetState::holdsBundleNamed(const std::string& name) const {
    return std::any_of(bundles_.begin(), bundles_.end(),
                       [&](const AssetBundlePtr& bundle) { return bundle->name() == name; });
}

}  // namespace pindra
