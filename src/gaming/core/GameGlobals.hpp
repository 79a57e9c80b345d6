#pragma once

#include "gaming/consts/SystemType.hpp"

#include "platform/display/Geometry.hpp"

#include <memory>
#include <optional>
#include <string>

namespace gaming {

class GameApplication;
class SystemManager;
struct gp_internal;

// Process-wide facts, readable by anyone; only the framework writes them (through gp_internal).
class GameGlobals {
public:
    GameGlobals() = delete;

    static GameApplication* gameApplication() { return state().gameApplication; }
    static const std::string& systemType() { return state().systemType; }
    static std::shared_ptr<SystemManager> systemManager() { return state().systemManager; }
    // Screen pixels; none until the application is pre-initialised.
    static std::optional<platform::Point> stageSize() { return state().stageSize; }
    static double contentScaleFactor() { return state().contentScaleFactor; }
    static double dpi() { return state().dpi; }
    static double designDPI() { return state().designDPI; }
    // Design units; throws std::logic_error("Design size is not set.") while unset.
    static platform::Point designSize() {
        const State& values = state();
        if (!values.designSize) throwDesignSizeUnset();
        return *values.designSize;
    }
    static unsigned defaultFrameRate() { return state().defaultFrameRate; }

private:
    friend struct gp_internal;
    [[noreturn]] static void throwDesignSizeUnset();

    struct State {
        GameApplication* gameApplication = nullptr;
        std::string systemType = SystemType::UNDEFINED;
        std::shared_ptr<SystemManager> systemManager;
        std::optional<platform::Point> stageSize;
        double contentScaleFactor = 1;
        double dpi = 160;
        double designDPI = 160;
        std::optional<platform::Point> designSize;
        unsigned defaultFrameRate = 0;
    };
    // A function's own static, so that it is ready before any other static reads it. Always
    // inline, which the compiler does not do by itself for a static's first-use check: layout
    // passes read the globals thousands of times a frame.
    [[gnu::always_inline]] static State& state() {
        static State values;
        return values;
    }
};

}  // namespace gaming
