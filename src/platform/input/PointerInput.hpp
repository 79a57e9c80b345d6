#pragma once

#include <vector>

namespace platform {

// A raw pointer report from the device, queued until the frame's input step turns it into touches.
// The mouse is pointer 0; fingers count from 1.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Hover, Cancel };
    Kind kind;
    int id;
    float x;  // stage pixels
    float y;
};

class PointerQueue {
public:
    void push(PointerEvent event) { events_.push_back(event); }
    // Everything queued since the last take, in arrival order.
    std::vector<PointerEvent> take() {
        std::vector<PointerEvent> out;
        out.swap(events_);
        return out;
    }
    bool empty() const { return events_.empty(); }

private:
    std::vector<PointerEvent> events_;
};

}  // namespace platform
