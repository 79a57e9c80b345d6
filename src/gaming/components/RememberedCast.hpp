#pragma once

#include "platform/display/DisplayObject.hpp"

#include <cstdint>

namespace gaming {

// A cast of a display object to one of the framework's interfaces, remembered for the object it
// was made for. Layout passes cast parents and children many times a frame, and a cross-cast over
// an element's virtual bases is costly. A serial is never reused, so what is remembered for one
// object is never taken for another. Only a cast that succeeded is kept: an object still under
// construction may not have its full type yet.
template <class To>
class RememberedCast {
public:
    To* operator()(platform::DisplayObject* from) const {
        if (from == nullptr) return nullptr;
        if (from->serial() == serial_) return to_;
        To* to = dynamic_cast<To*>(from);
        if (to != nullptr) {
            serial_ = from->serial();
            to_ = to;
        }
        return to;
    }

private:
    mutable std::uint64_t serial_ = 0;
    mutable To* to_ = nullptr;
};

}  // namespace gaming
