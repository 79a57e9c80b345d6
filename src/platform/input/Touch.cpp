/*
 * Places touches in an object's own coordinates and picks out those on or inside an object, with
 * isTouching as the one test behind both event queries.
 */
#include "platform/input/Touch.hpp"

#include "platform/display/DisplayObjectContainer.hpp"

namespace platform {

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Hover: return "hover";
    }
    return "";
}

Point Touch::getLocation(const DisplayObject* space) const { return space != nullptr ? space->globalToLocal(global) : global; }

Point Touch::getPreviousLocation(const DisplayObject* space) const {
    return space != nullptr ? space->globalToLocal(previousGlobal) : previousGlobal;
}

bool Touch::isTouching(const DisplayObject* object) const {
    // A touch that hit nothing matches no object.
    if (!target || object == nullptr) return false;
    if (target.get() == object) return true;
    // An object that is not a container can only match as the target itself, which was tested
    // above.
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(object);
    return container != nullptr && container->contains(target.get());
}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* object, std::optional<TouchPhase> phase) const {
    // The pointers lead into the event's own list, so they must not outlive the event.
    std::vector<const Touch*> found;
    for (const auto& touch : touches_)
        if (touch.isTouching(object) && (!phase || touch.phase == *phase)) found.push_back(&touch);
    return found;
}

const Touch* TouchEvent::getTouch(const DisplayObject* object, std::optional<TouchPhase> phase) const {
    // Stops at the first match in list order, without building a list.
    for (const auto& touch : touches_)
        if (touch.isTouching(object) && (!phase || touch.phase == *phase)) return &touch;
    return nullptr;
}

}  // namespace platform
