#pragma once

#include "platform/storage/Record.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// A rectangle on the desktop, in screen points.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// Where the window opens and whether it fills the screen.
struct WindowPlacement {
    ScreenRect rect;
    bool fullScreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

// The shape of the game's design canvas, width over height.
inline constexpr double PORTRAIT_ASPECT = 768.0 / 1360.0;
// A window's share of the usable screen at most, on a first start.
inline constexpr double FIRST_WINDOW_SHARE = 0.9;
// The record in the data folder that remembers the window.
inline constexpr const char* WINDOW_RECORD = "window";

// The first window: portrait at `aspect`, at most 90 % of the usable height and width, centred
// in the usable area.
ScreenRect fittedWindow(const ScreenRect& usable, double aspect = PORTRAIT_ASPECT);

// The window a record remembers, made to fit the displays there are now: on the display that
// holds its centre, no larger than that display's usable area; moved to the middle of the first
// display when none holds it. None when the record holds no whole window.
std::optional<WindowPlacement> rememberedWindow(const Record& record, const std::vector<ScreenRect>& usableAreas);
Record windowRecord(const WindowPlacement& placement);

// F11, or Alt with Enter, toggles full screen.
bool isFullScreenToggle(std::int32_t key, std::uint16_t modifiers);

}  // namespace platform
