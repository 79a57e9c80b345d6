/*
 * Runs each finger as a small state machine that turns one request into a timed series of touch
 * reports. A tap, slide or hold sends its down report at once, and step sends what remains, at
 * most one report per finger and call. Within a frame, step has to come before new touches: called
 * after a tap, it would lift that finger in the same frame.
 */
#include "game/qa/Fingers.hpp"

#include <cmath>

namespace game::qa {

using Kind = platform::PointerEvent::Kind;

Fingers::Fingers(TouchSink sink, int count, double restMs, int firstId) : sink_(std::move(sink)), restMs_(restMs) {
    for (int i = 0; i < count; ++i) {
        Finger finger{};
        finger.id = firstId + i;
        fingers_.push_back(finger);
    }
}

std::optional<int> Fingers::free(double nowMs) const {
    // Gives an index into the fingers, not a touch id; the lowest ready one wins.
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].state == State::Up && fingers_[i].readyMs <= nowMs) return static_cast<int>(i);
    return std::nullopt;
}

void Fingers::tap(int finger, platform::Point at) {
    Finger& f = fingers_.at(static_cast<std::size_t>(finger));
    f.state = State::Tapped;
    f.at = at;
    report(Kind::Down, f);
}

void Fingers::slide(int finger, platform::Point from, platform::Point to) {
    Finger& f = fingers_.at(static_cast<std::size_t>(finger));
    f.state = State::SlideDown;
    f.at = from;
    f.to = to;
    report(Kind::Down, f);
}

void Fingers::hold(int finger, platform::Point at, SeenId on) {
    Finger& f = fingers_.at(static_cast<std::size_t>(finger));
    f.state = State::Holding;
    f.at = at;
    f.holding = std::move(on);
    // The time of the last step, since hold is given none of its own.
    f.sinceMs = nowMs_;
    report(Kind::Down, f);
}

void Fingers::follow(int finger, platform::Point at) {
    Finger& f = fingers_.at(static_cast<std::size_t>(finger));
    // Measured from the last reported point, so small drifts add up: of two moves of 0.3, the
    // first is dropped and the second, now 0.6 away, is reported.
    if (f.state != State::Holding || (std::abs(at.x - f.at.x) < 0.5 && std::abs(at.y - f.at.y) < 0.5)) return;
    f.at = at;
    report(Kind::Move, f);
}

void Fingers::lift(int finger, double nowMs) {
    Finger& f = fingers_.at(static_cast<std::size_t>(finger));
    // A finger already up is left alone, so lifting it twice neither reports again nor prolongs
    // its rest.
    if (f.state != State::Up) up(f, nowMs);
}

SeenId Fingers::holding(int finger) const {
    const Finger& f = fingers_.at(static_cast<std::size_t>(finger));
    return f.state == State::Holding ? f.holding : SeenId();
}

double Fingers::heldSinceMs(int finger) const { return fingers_.at(static_cast<std::size_t>(finger)).sinceMs; }

void Fingers::step(double nowMs) {
    nowMs_ = nowMs;
    for (Finger& f : fingers_) {
        switch (f.state) {
            case State::Tapped: up(f, nowMs); break;
            case State::SlideDown:
                f.at = f.to;
                f.state = State::SlideMoved;
                report(Kind::Move, f);
                break;
            case State::SlideMoved: up(f, nowMs); break;
            case State::Up:
            case State::Holding: break;
        }
    }
}

void Fingers::report(Kind kind, const Finger& finger) {
    sink_({kind, finger.id, static_cast<float>(finger.at.x), static_cast<float>(finger.at.y)});
}

void Fingers::up(Finger& finger, double nowMs) {
    report(Kind::Up, finger);
    finger.state = State::Up;
    finger.holding = SeenId();
    // With a rest of 80, a finger lifted at 1000 is free from 1080 on.
    finger.readyMs = nowMs + restMs_;
}

}  // namespace game::qa
