#include "platform/app/WindowPlacement.hpp"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool holds(const ScreenRect& area, int x, int y) {
    return x >= area.x && y >= area.y && x < area.x + area.width && y < area.y + area.height;
}

ScreenRect centredIn(const ScreenRect& area, int width, int height) {
    return {area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width, height};
}

// A whole number of points a window side can have; none for fractions, signs and the absurd.
std::optional<int> side(const Record& record, const char* key) {
    const auto value = record.getNumber(key);
    if (!value || *value < 1 || *value > 65536 || std::floor(*value) != *value) return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<int> coordinate(const Record& record, const char* key) {
    const auto value = record.getNumber(key);
    if (!value || std::abs(*value) > 65536 || std::floor(*value) != *value) return std::nullopt;
    return static_cast<int>(*value);
}

}  // namespace

ScreenRect fittedWindow(const ScreenRect& usable, double aspect) {
    double height = std::floor(usable.height * FIRST_WINDOW_SHARE);
    double width = std::floor(height * aspect);
    const double widest = std::floor(usable.width * FIRST_WINDOW_SHARE);
    if (width > widest) {
        width = widest;
        height = std::floor(width / aspect);
    }
    return centredIn(usable, std::max(1, static_cast<int>(width)), std::max(1, static_cast<int>(height)));
}

std::optional<WindowPlacement> rememberedWindow(const Record& record, const std::vector<ScreenRect>& usableAreas) {
    const auto x = coordinate(record, "x"), y = coordinate(record, "y");
    const auto width = side(record, "width"), height = side(record, "height");
    if (!x || !y || !width || !height || usableAreas.empty()) return std::nullopt;
    WindowPlacement placement{{*x, *y, *width, *height}, record.getBool("fullScreen").value_or(false)};
    const auto home = std::find_if(usableAreas.begin(), usableAreas.end(), [&](const ScreenRect& area) {
        return holds(area, *x + *width / 2, *y + *height / 2);
    });
    const ScreenRect& area = home != usableAreas.end() ? *home : usableAreas.front();
    const int w = std::min(*width, area.width), h = std::min(*height, area.height);
    if (home == usableAreas.end()) {
        placement.rect = centredIn(area, w, h);
    } else {
        // Shrunk to the display it is on, and kept inside it.
        placement.rect = {std::clamp(*x, area.x, area.x + area.width - w), std::clamp(*y, area.y, area.y + area.height - h),
                          w, h};
    }
    return placement;
}

Record windowRecord(const WindowPlacement& placement) {
    Record record;
    record.setNumber("x", placement.rect.x);
    record.setNumber("y", placement.rect.y);
    record.setNumber("width", placement.rect.width);
    record.setNumber("height", placement.rect.height);
    record.setBool("fullScreen", placement.fullScreen);
    return record;
}

bool isFullScreenToggle(std::int32_t key, std::uint16_t modifiers) {
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool others = (modifiers & (KMOD_CTRL | KMOD_SHIFT | KMOD_GUI)) != 0;
    if (key == SDLK_F11) return !alt && !others;
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt && !others;
}

}  // namespace platform
