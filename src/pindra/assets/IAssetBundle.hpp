#pragma once

#include "pindra/async/Future.hpp"

#include <string>

namespace pindra {

// A group of assets loaded and unloaded together. Bundles are matched between asset states by
// `name`, never by handle: every handle of one bundle type answers the same name and shares the
// loaded assets.
class IAssetBundle {
public:
    virtual ~IAssetBundle() = default;
    // Completes when the bundle's assets are ready (on the next frame when they already are).
    virtual FuturePtr load() = 0;
    virtual void unload() = 0;
    virtual std::string name() const = 0;
};

}  // namespace pindra
