#pragma once

#include <limits>
#include <string_view>

namespace platform {

// Anything an animation clock advances.
class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    virtual void advanceTime(double seconds) = 0;
    // Seconds until the next moment something happens (a start, an end, a call), so that a clock
    // advanced by a large step can split it and keep those moments in time order. Objects that
    // merely follow time answer infinity.
    virtual double secondsToNextEvent() const { return std::numeric_limits<double>::infinity(); }
    // A finished object is taken off its clock after the advance that finished it.
    virtual bool isFinished() const { return false; }
};

// Numeric properties looked up by name, for tweens and property animations.
class PropertyTarget {
public:
    virtual ~PropertyTarget() = default;
    virtual double getProperty(std::string_view name) const = 0;
    virtual void setProperty(std::string_view name, double value) = 0;
};

}  // namespace platform
