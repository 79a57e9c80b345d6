#pragma once

// Framework-internal access: the writes behind GameGlobals and the registration of stored models.
// Only framework code includes this header; applications read GameGlobals and construct models.

#include "gaming/core/GameGlobals.hpp"

#include "platform/core/Runtime.hpp"

namespace gaming {

class IStoreable;

struct gp_internal {
    // Fills the globals from the runtime for this application and creates its SystemManager.
    static void preinitialize(GameApplication& application);
    // Reads the stage size again.
    static void init(GameApplication& application);

    static void setGameApplication(GameApplication* application) { globals().gameApplication = application; }
    static void setSystemType(std::string type) { globals().systemType = std::move(type); }
    static void setSystemManager(std::shared_ptr<SystemManager> manager) {
        globals().systemManager = std::move(manager);
    }
    static void setStageSize(std::optional<platform::Point> size) { globals().stageSize = size; }
    static void setDpi(double dpi) { globals().dpi = dpi; }
    static void setDesignDPI(double dpi) { globals().designDPI = dpi; }
    static void setDesignSize(platform::Point size) { globals().designSize = size; }
    static bool hasDesignSize() { return globals().designSize.has_value(); }
    static void setDefaultFrameRate(unsigned fps) { globals().defaultFrameRate = fps; }

    // Recomputed once both the design size and the stage size are known:
    // max(1, stage width / MAX_WIDTH, stage height / MAX_HEIGHT).
    static void refreshContentScaleFactor();

    // The platform kind of a device: "ios", "android", "desktop", and "web" for anything else.
    static std::string systemTypeOf(platform::DeviceKind kind);

    // Back to the values of a process that has not started the framework (a test's fresh start).
    static void resetGlobals() { globals() = GameGlobals::State{}; }

    // Stored models (see SystemManager).
    static void addStoreable(SystemManager& manager, IStoreable& model);
    static void removeStoreable(SystemManager& manager, IStoreable& model);

private:
    static GameGlobals::State& globals() { return GameGlobals::state(); }
};

}  // namespace gaming
