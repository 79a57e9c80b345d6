#pragma once

#include "pindra/assets/IAssetBundle.hpp"

#include <memory>
#include <string>
#include <vector>

namespace pindra {

using AssetBundlePtr = std::shared_ptr<IAssetBundle>;

// The bundles that one group of screens needs, in the order added; a bundle may be listed twice.
class AssetState {
public:
    explicit AssetState(std::string name, std::vector<AssetBundlePtr> bundles = {});

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Adds each bundle of the list, after those already there.
    void setBundles(const std::vector<AssetBundlePtr>& bundles);
    std::vector<AssetBundlePtr> getBundles() const { return bundles_; }
    void addBundle(AssetBundlePtr bundle);

    // Completes once every bundle has loaded; on the next frame when there is no bundle.
    FuturePtr load();
    // Unloads every bundle, in list order.
    void release();
    // Unloads, in list order, every bundle whose name `nextState` (none: no state) does not hold.
    void releaseDifference(const AssetState* nextState);

private:
    bool holdsBundleNamed(const std::string& name) const;

    std::string name_;
    std::vector<AssetBundlePtr> bundles_;
};

}  // namespace pindra
