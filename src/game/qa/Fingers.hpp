#pragma once

#include "game/qa/SeenId.hpp"

#include "platform/display/Geometry.hpp"
#include "platform/input/PointerInput.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace game::qa {

// Where the fingers' touches go: the device's touch input (the program's), or a test's queue.
using TouchSink = std::function<void(const platform::PointerEvent&)>;

// The automatic player's fingers: each report goes to the touch input as a person's finger's
// does, and reaches the game with the next frame. A tap goes down in one frame and up in
// the next; a slide goes down, moves once and lifts over three frames; a hold stays down on a
// target and follows it until lifted. After lifting, a finger rests before it touches again.
class Fingers {
public:
    // Touch ids from `firstId` on: the mouse is 0, fingers count up from 1.
    Fingers(TouchSink sink, int count, double restMs, int firstId = 1);

    int count() const { return static_cast<int>(fingers_.size()); }
    // A finger ready to touch, or none.
    std::optional<int> free(double nowMs) const;

    void tap(int finger, platform::Point at);
    void slide(int finger, platform::Point from, platform::Point to);
    void hold(int finger, platform::Point at, SeenId on);
    // A holding finger moves to follow what it holds.
    void follow(int finger, platform::Point at);
    void lift(int finger, double nowMs);
    // What the finger holds; an empty id when it holds nothing.
    SeenId holding(int finger) const;
    // Since when it holds.
    double heldSinceMs(int finger) const;

    // The next report of every finger under way: a tap's lift, a slide's move and lift.
    void step(double nowMs);

private:
    enum class State { Up, Tapped, SlideDown, SlideMoved, Holding };
    struct Finger {
        int id;
        State state = State::Up;
        platform::Point at;
        platform::Point to;
        SeenId holding;
        double sinceMs = 0;
        double readyMs = 0;
    };

    void report(platform::PointerEvent::Kind kind, const Finger& finger);
    void up(Finger& finger, double nowMs);

    TouchSink sink_;
    double restMs_;
    std::vector<Finger> fingers_;
    double nowMs_ = 0;
};

}  // namespace game::qa
