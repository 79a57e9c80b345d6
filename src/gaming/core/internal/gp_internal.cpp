#include "gaming/core/internal/gp_internal.hpp"

#include "gaming/consts/TextureConsts.hpp"

#include <algorithm>

namespace gaming {

void gp_internal::refreshContentScaleFactor() {
    const auto stage = globals().stageSize;
    if (!stage || !hasDesignSize()) return;
    globals().contentScaleFactor =
        std::max({1.0, stage->x / TextureConsts::MAX_WIDTH, stage->y / TextureConsts::MAX_HEIGHT});
}

std::string gp_internal::systemTypeOf(platform::DeviceKind kind) {
    switch (kind) {
        case platform::DeviceKind::Ios: return SystemType::IOS;
        case platform::DeviceKind::Android: return SystemType::ANDROID;
        case platform::DeviceKind::Desktop: return SystemType::DESKTOP;
        case platform::DeviceKind::Web: break;
    }
    return SystemType::WEB;
}

}  // namespace gaming
