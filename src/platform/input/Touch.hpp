#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/events/Event.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace platform {

// "began", "moved", "stationary" (down and not moved this frame), "ended", "hover" (the mouse
// over an object without a button pressed).
enum class TouchPhase { Began, Moved, Stationary, Ended, Hover };
const char* touchPhaseName(TouchPhase phase);

// One finger (or the mouse, id 0) as it stands this frame. Positions are stage pixels.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Point global;
    Point previousGlobal;
    // Fixed when the touch begins; a hover's is what the mouse is over.
    std::shared_ptr<DisplayObject> target;

    // The position in the coordinates of `space` (none: the stage's).
    Point getLocation(const DisplayObject* space) const;
    Point getPreviousLocation(const DisplayObject* space) const;
    // Whether the touch's target is `object` or lies inside it.
    bool isTouching(const DisplayObject* object) const;
};

// "touch": carries every touch of the frame. The touch processor hands it to each touched object
// and up its parent chain, like a bubbling event, but every object hears it at most once per
// frame however many touches lie inside it; so the event's target is the object hearing it, and
// each touch names the object it touches.
class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH = "touch";
    explicit TouchEvent(std::vector<Touch> touches) : Event(TOUCH), touches_(std::move(touches)) {}

    const std::vector<Touch>& touches() const { return touches_; }
    // The touches on `object` or inside it, optionally of one phase.
    std::vector<const Touch*> getTouches(const DisplayObject* object, std::optional<TouchPhase> phase = std::nullopt) const;
    // The first of them, or none.
    const Touch* getTouch(const DisplayObject* object, std::optional<TouchPhase> phase = std::nullopt) const;
    bool interactsWith(const DisplayObject* object) const { return getTouch(object) != nullptr; }

private:
    std::vector<Touch> touches_;
};

}  // namespace platform
