#pragma once

#include "platform/animation/Animatable.hpp"
#include "platform/animation/Easing.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Moves named numeric properties of a target to end values over a time in seconds. The start
// values are read at the first advance after the delay. The tween holds its target weakly: when
// the target is gone the tween finishes quietly.
class Tween : public IAnimatable {
public:
    Tween(std::weak_ptr<PropertyTarget> target, double seconds, std::string_view easing = "linear");

    void animate(std::string property, double endValue);
    void fadeTo(double alpha) { animate("alpha", alpha); }
    void scaleTo(double scale);
    void moveTo(double x, double y);

    void setDelay(double seconds);
    double delay() const { return delay_; }

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // Clears the tween for reuse on another target.
    void reset(std::weak_ptr<PropertyTarget> target, double seconds, std::string_view easing = "linear");

    void advanceTime(double seconds) override;
    double secondsToNextEvent() const override;
    bool isFinished() const override { return complete_; }

    bool isComplete() const { return complete_; }
    double totalTime() const { return totalTime_; }
    // Seconds since the end of the delay (negative while it lasts).
    double currentTime() const { return currentTime_; }
    double progress() const;
    std::shared_ptr<PropertyTarget> target() const { return target_.lock(); }
    const std::string& easingName() const { return easingName_; }

private:
    struct Property {
        std::string name;
        double start;
        double end;
    };
    std::weak_ptr<PropertyTarget> target_;
    std::vector<Property> properties_;
    double totalTime_;
    double currentTime_ = 0;
    double delay_ = 0;
    EasingFunction easing_;
    std::string easingName_;
    bool started_ = false;
    bool complete_ = false;
};

}  // namespace platform
