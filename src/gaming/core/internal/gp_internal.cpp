/*
 * Fills the values behind GameGlobals from the platform runtime. preinitialize sets them for an
 * application and ends by creating its SystemManager; init only reads the stage size again. The
 * content scale is not updated by either, so refreshContentScaleFactor has to be called after a
 * size changes.
 */
#include "gaming/core/internal/gp_internal.hpp"

#include "gaming/consts/TextureConsts.hpp"
#include "gaming/core/GameApplication.hpp"
#include "gaming/core/SystemManager.hpp"

#include <algorithm>
#include <cmath>

namespace gaming {

namespace {
platform::Point runtimeStageSize() {
    const auto& runtime = platform::Runtime::current();
    return platform::Point{double(runtime.stageWidth()), double(runtime.stageHeight())};
}
}  // namespace

void gp_internal::preinitialize(GameApplication& application) {
    auto& runtime = platform::Runtime::current();
    globals().stageSize = runtimeStageSize();
    globals().defaultFrameRate = static_cast<unsigned>(runtime.frameRate());
    globals().gameApplication = &application;
    globals().systemType = systemTypeOf(runtime.deviceKind());
    // A runtime without a reported density answers NaN; the platform's usual density stands in.
    const double dpi = runtime.screenDpi();
    globals().dpi = std::isnan(dpi) ? platform::FALLBACK_DPI : dpi;
    // Comes last because the SystemManager constructor reads systemType from the globals to choose
    // its lifecycle listeners.
    globals().systemManager = std::make_shared<SystemManager>(application);
}

void gp_internal::init(GameApplication&) { globals().stageSize = runtimeStageSize(); }

void gp_internal::refreshContentScaleFactor() {
    const auto stage = globals().stageSize;
    if (!stage || !hasDesignSize()) return;
    // The larger overshoot wins and the result is at least 1: a stage twice MAX_WIDTH wide and
    // half MAX_HEIGHT high gives max(1, 2, 0.5) = 2.
    globals().contentScaleFactor =
        std::max({1.0, stage->x / TextureConsts::MAX_WIDTH, stage->y / TextureConsts::MAX_HEIGHT});
}

std::string gp_internal::systemTypeOf(platform::DeviceKind kind) {
    switch (kind) {
        case platform::DeviceKind::Ios: return SystemType::IOS;
        case platform::DeviceKind::Android: return SystemType::ANDROID;
        case platform::DeviceKind::Desktop: return SystemType::DESKTOP;
        // Leaves the switch for the shared return, which also serves a value outside the
        // enumerators.
        case platform::DeviceKind::Web: break;
    }
    return SystemType::WEB;
}

}  // namespace gaming
