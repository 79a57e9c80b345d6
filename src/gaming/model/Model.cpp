/*
 * Ties a model's registration with the system manager to the model's lifetime, holding the manager
 * weakly so that either may go first.
 */
#include "gaming/model/Model.hpp"

#include "gaming/core/SystemManager.hpp"
#include "gaming/core/internal/gp_internal.hpp"

#include "platform/core/Log.hpp"

namespace gaming {

Model::Model(std::string path) : path_(std::move(path)), manager_(GameGlobals::systemManager()) {
    if (auto manager = manager_.lock()) {
        // The derived part is not built yet, so a virtual call made during registration would
        // reach Model's own versions.
        gp_internal::addStoreable(*manager, *this);
    } else {
        platform::logWarn("Model \"" + path_ + "\" made before the application: it is neither read nor stored");
    }
}

Model::~Model() {
    if (auto manager = manager_.lock()) gp_internal::removeStoreable(*manager, *this);
}

}  // namespace gaming
