/*
 * Turns touches into viewport movement and settles the viewport on a screen. A touch stops the
 * animation and stores its starting state, moves beyond the sensitivity shift the viewport, and
 * the release derives a target from position and flick speed. moveToScreen clamps that target and
 * animates viewPortX or viewPortY by name through MapProperties. Moves and releases are ignored
 * while startTouch_ is empty, and the release clears it.
 */
#include "gaming/components/NavigationMap.hpp"

#include "gaming/core/GameGlobals.hpp"

#include "platform/core/Runtime.hpp"

#include <algorithm>
#include <cmath>

namespace gaming {

namespace {

// The animation's target: the map's properties by name, without owning the map that owns it.
class MapProperties : public platform::PropertyTarget {
public:
    explicit MapProperties(platform::PropertyTarget& map) : map_(map) {}
    double getProperty(std::string_view name) const override { return map_.getProperty(name); }
    void setProperty(std::string_view name, double value) override { map_.setProperty(name, value); }

private:
    platform::PropertyTarget& map_;
};

}  // namespace

// The animation is built from duration, which must stay declared before animation_ so that its
// default is already set here.
NavigationMap::NavigationMap(std::string direction)
    : direction_(std::move(direction)),
      screenWidth_(NaN),
      screenHeight_(NaN),
      animation_(std::make_shared<MapProperties>(*this), duration) {
    animation_.setTransition(transition);
    setTouchableWhereTransparent(true);
    touchListener_ = addEventListener(platform::TouchEvent::TOUCH, [this](platform::Event& event) { onTouch(event); });
}

// NaN marks a size that was not set; the map's size is then read at each call, so a resized map
// changes its screens too.
double NavigationMap::screenWidth() const { return std::isnan(screenWidth_) ? width() : screenWidth_; }
double NavigationMap::screenHeight() const { return std::isnan(screenHeight_) ? height() : screenHeight_; }

unsigned NavigationMap::numScreens() const {
    if (numScreens_ > 0) return numScreens_;
    const double screens = horizontal() ? std::ceil(mapWidth() / screenWidth()) : std::ceil(mapHeight() / screenHeight());
    // A zero screen size gives infinity or NaN, which must not reach the cast. A map 1000 wide
    // with screens of 300 gives ceil(3.33) = 4.
    return std::isfinite(screens) && screens > 0 ? static_cast<unsigned>(screens) : 0;
}

void NavigationMap::announce(const char* type, int fromIndex, int toIndex) {
    NavigationMapEvent event(type, fromIndex, toIndex);
    dispatchEvent(event);
}

void NavigationMap::onTouch(platform::Event& event) {
    const auto* touchEvent = dynamic_cast<platform::TouchEvent*>(&event);
    const platform::Touch* touch = touchEvent ? touchEvent->getTouch(this) : nullptr;
    if (!touch) return;
    switch (touch->phase) {
        case platform::TouchPhase::Began: touchBegan(*touch); break;
        case platform::TouchPhase::Moved: touchMoved(*touch); break;
        case platform::TouchPhase::Ended: touchEnded(*touch); break;
        default: break;
    }
}

void NavigationMap::touchBegan(const platform::Touch& touch) {
    animation_.stop();
    startPosition_ = platform::Point{viewPortX(), viewPortY()};
    startTouch_ = touch;
    // Monotonic time: a wall clock that is set back would make the flick's duration negative.
    startTime_ = platform::Runtime::current().msSinceLaunch();
}

void NavigationMap::touchMoved(const platform::Touch& touch) {
    if (!startTouch_) return;
    const platform::Point now = touch.getLocation(this), before = touch.getPreviousLocation(this);
    lastMovement_ = platform::Point{now.x - before.x, now.y - before.y};
    // Distance on either axis counts, measured from the start of the touch; a finger that returns
    // within it stops moving the map until it leaves again.
    const bool dragging = std::abs(touch.global.x - startTouch_->global.x) > sensitivity ||
                          std::abs(touch.global.y - startTouch_->global.y) > sensitivity;
    if (!dragging) return;
    // Both events go out before the viewport moves, so a listener reading it here gets the
    // position before this step.
    announce(NavigationMapEvent::SCREEN_MOVING, currentScreen_);
    announce(NavigationMapEvent::SCREEN_UPDATE, currentScreen_);
    // The viewport moves against the finger: 10 to the left at a ratio of 0.7 adds 7 to viewPortX.
    if (horizontal())
        setViewPortX(viewPortX() - lastMovement_->x * userMovementRatio);
    else
        setViewPortY(viewPortY() - lastMovement_->y * userMovementRatio);
}

double NavigationMap::snapTarget(const platform::Touch& touch) const {
    const double d = horizontal() ? touch.global.x - startTouch_->global.x : touch.global.y - startTouch_->global.y;
    const platform::Point stage = GameGlobals::stageSize().value_or(platform::Point{NaN, NaN});
    const double stageLength = horizontal() ? stage.x : stage.y;
    const double t = platform::Runtime::current().msSinceLaunch() - startTime_;
    // On a stage 800 long, a drag of 400 in 100 ms gives 0.5 * 400 / 100 = 2 extra screens; in 300
    // ms it gives 0.67, floored to none.
    const double flick = std::floor(std::abs(d) / stageLength * 400 / t);
    const double momentum = d > 0 ? flick : -flick;

    const double v = viewPort(), s = screenSize();
    const double r = std::fmod(v, s);
    if (horizontal()) {
        const double start = startPosition_->x;
        // With screens of 300, going from 0 to 120 passes a third and settles on screen 1. Going
        // back from 300 to 180 is not above 200, so it settles on screen 0.
        const bool onward = (r > s / 3 && v > start) || (r > 2 * s / 3 && v < start);
        return std::max(0.0, onward ? std::ceil(v / s) : std::floor(v / s)) - momentum;
    }
    const double start = startPosition_->y;
    const bool onward = (r > s / 3 && v > start) || (r < s / 3 && v < start);
    return (onward ? std::ceil(v / s) : std::floor(v / s)) - momentum;
}

void NavigationMap::touchEnded(const platform::Touch& touch) {
    if (!startTouch_) return;
    // Must come before the reset, because snapTarget reads startTouch_.
    const double target = snapTarget(touch);
    startTouch_.reset();
    // Clamped by moveToScreen; an instant release (no time passed) has no finite target.
    const double bounded = std::isfinite(target) ? std::clamp(target, -1e9, 1e9) : 0;
    // The bound of 1e9 keeps the value within the range of a 32-bit int.
    moveToScreen(static_cast<int>(bounded));
}

void NavigationMap::moveToScreen(int index) {
    const int screens = static_cast<int>(numScreens());
    index = screens > 0 ? std::clamp(index, 0, screens - 1) : 0;
    const double size = screenSize();
    const double to = index * size;
    const double distance = std::abs(to - viewPort()) / size;
    double ms = duration;
    // Returning to the same screen takes time by distance: 60 away with screens of 300 is 0.2, so
    // 2 * 800 * 0.2 = 320 ms horizontally, while vertically the base 800 ms is the minimum.
    if (index == currentScreen_) ms = horizontal() ? 2 * duration * distance : std::max(duration, 2 * duration * distance);

    const int from = currentScreen_;
    announce(NavigationMapEvent::SCREEN_CHANGING, from, index);
    animation_.property = horizontal() ? "viewPortX" : "viewPortY";
    animation_.toValue = to;
    animation_.setDuration(ms);
    animation_.setTransition(transition);
    // The old index is captured because currentScreen_ is overwritten below.
    animation_.onComplete([this, from, index] { announce(NavigationMapEvent::SCREEN_CHANGE, from, index); });
    animation_.play();
    if (const auto& tween = animation_.tween())
        tween->onUpdate = [this] { announce(NavigationMapEvent::SCREEN_UPDATE, currentScreen_); };
    // Set once the animation has been started, so later updates report the target screen.
    currentScreen_ = index;
}

void NavigationMap::showScreen(int index) {
    animation_.stop();
    if (horizontal())
        setViewPortX(index * screenWidth());
    else
        setViewPortY(index * screenHeight());
    // Announced before currentScreen_ changes, so the event carries the screen being left.
    announce(NavigationMapEvent::SCREEN_CHANGE, currentScreen_, index);
    currentScreen_ = index;
}

}  // namespace gaming
