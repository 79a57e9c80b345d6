#pragma once

#include "platform/display/DisplayObject.hpp"

#include <memory>

namespace game::qa {

// Which object the player saw, to follow it from one look to the next; never touched through
// it. The object is held weakly, so one made later where a freed one lay is never taken for it.
// An empty id names nothing.
class SeenId {
public:
    SeenId() = default;
    explicit SeenId(const std::shared_ptr<const platform::DisplayObject>& object) : object_(object) {}

    explicit operator bool() const { return *this != SeenId(); }
    bool operator==(const SeenId& other) const { return !(*this < other) && !(other < *this); }
    // By the object's own record, which lives as long as any id of it.
    bool operator<(const SeenId& other) const { return object_.owner_before(other.object_); }

    // Whether it names that object, while the object lives.
    bool names(const platform::DisplayObject* object) const {
        const auto alive = object_.lock();
        return alive && alive.get() == object;
    }

private:
    std::weak_ptr<const platform::DisplayObject> object_;
};

}  // namespace game::qa
