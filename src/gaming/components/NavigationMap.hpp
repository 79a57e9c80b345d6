#pragma once

#include "gaming/components/ViewMapBase.hpp"
#include "gaming/effects/Animate.hpp"

#include "platform/input/Touch.hpp"

#include <optional>
#include <string>

namespace gaming {

// Announced by a navigation map; does not bubble.
class NavigationMapEvent : public platform::Event {
public:
    static constexpr const char* SCREEN_MOVING = "screenMoving";
    static constexpr const char* SCREEN_CHANGING = "screenChanging";
    static constexpr const char* SCREEN_CHANGE = "screenChange";
    static constexpr const char* SCREEN_UPDATE = "screenUpdate";

    NavigationMapEvent(std::string type, int fromIndex, int toIndex = -1)
        : Event(std::move(type)), fromIndex(fromIndex), toIndex(toIndex) {}
    int fromIndex;
    int toIndex;
};

// A view map dragged by touch along one axis and snapped to screens of a fixed size, with
// momentum for quick flicks.
class NavigationMap : public ViewMapBase {
public:
    explicit NavigationMap(std::string direction = Direction::HORIZONTAL);

    const std::string& direction() const { return direction_; }
    // Viewport movement per pixel of finger movement.
    double userMovementRatio = 0.7;
    // Stage pixels from the touch's start beyond which dragging begins.
    double sensitivity = 10;
    // Easing and base duration (ms) of the snapping animation.
    std::string transition = "easeOut";
    double duration = 800;

    // The map's own size until set.
    double screenWidth() const;
    void setScreenWidth(double width) { screenWidth_ = width; }
    double screenHeight() const;
    void setScreenHeight(double height) { screenHeight_ = height; }
    // The fixed count when above 0, else as many screens as cover the map along the axis.
    unsigned numScreens() const;
    void setNumScreens(unsigned count) { numScreens_ = count; }

    // The screen the map is at or moving to.
    int currentScreen() const { return currentScreen_; }
    const std::optional<platform::Point>& startPosition() const { return startPosition_; }
    const std::optional<platform::Point>& lastMovement() const { return lastMovement_; }
    Animate& animation() { return animation_; }

    // Animates to the screen, clamped to the screens there are.
    void moveToScreen(int index);
    // Jumps to the screen, not clamped.
    void showScreen(int index);

private:
    bool horizontal() const { return direction_ == Direction::HORIZONTAL; }
    double viewPort() const { return horizontal() ? viewPortX() : viewPortY(); }
    double screenSize() const { return horizontal() ? screenWidth() : screenHeight(); }
    void onTouch(platform::Event& event);
    void touchBegan(const platform::Touch& touch);
    void touchMoved(const platform::Touch& touch);
    void touchEnded(const platform::Touch& touch);
    // The screen a released drag settles on, before clamping.
    double snapTarget(const platform::Touch& touch) const;
    void announce(const char* type, int fromIndex, int toIndex = -1);

    std::string direction_;
    double screenWidth_;
    double screenHeight_;
    unsigned numScreens_ = 0;
    int currentScreen_ = 0;
    std::optional<platform::Point> startPosition_;
    std::optional<platform::Point> lastMovement_;
    std::optional<platform::Touch> startTouch_;
    double startTime_ = 0;
    Animate animation_;
    platform::ScopedListener touchListener_;
};

}  // namespace gaming
