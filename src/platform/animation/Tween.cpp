/*
 * Runs a timed change of named properties on a target, from the values read at start to fixed end
 * values. One signed clock drives it: below zero the delay is running, at zero movement begins, at
 * the total time it ends. Advancing moves that clock, eases the ratio, writes the properties and
 * then calls the hooks, which may reset the tween.
 */
#include "platform/animation/Tween.hpp"

#include <algorithm>
#include <limits>

namespace platform {

namespace {
constexpr double END_EPSILON = 1e-9;
}

Tween::Tween(std::weak_ptr<PropertyTarget> target, double seconds, std::string_view easing) {
    reset(std::move(target), seconds, easing);
}

void Tween::reset(std::weak_ptr<PropertyTarget> target, double seconds, std::string_view easing) {
    target_ = std::move(target);
    properties_.clear();
    // The floor keeps the divisions by totalTime_ finite when zero or negative seconds are given.
    totalTime_ = std::max(0.0001, seconds);
    currentTime_ = 0;
    delay_ = 0;
    easing_ = easingByName(easing);
    easingName_ = std::string(easing);
    started_ = false;
    complete_ = false;
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
}

void Tween::animate(std::string property, double endValue) {
    for (auto& p : properties_) {
        if (p.name == property) {
            p.end = endValue;
            return;
        }
    }
    properties_.push_back({std::move(property), 0.0, endValue});
}

void Tween::scaleTo(double scale) {
    animate("scaleX", scale);
    animate("scaleY", scale);
}

void Tween::moveTo(double x, double y) {
    animate("x", x);
    animate("y", y);
}

void Tween::setDelay(double seconds) {
    // Replaces the old delay without losing elapsed time: a fresh tween given 2 stands at -2, and
    // then given 0.5 it stands at -2 + 2 - 0.5 = -0.5.
    currentTime_ = currentTime_ + delay_ - seconds;
    delay_ = seconds;
}

double Tween::progress() const { return std::clamp(currentTime_ / totalTime_, 0.0, 1.0); }

double Tween::secondsToNextEvent() const {
    if (complete_) return std::numeric_limits<double>::infinity();
    if (currentTime_ < 0) return -currentTime_;
    return std::max(totalTime_ - currentTime_, 0.0);
}

void Tween::advanceTime(double seconds) {
    if (complete_) return;
    auto target = target_.lock();
    if (!target) {
        complete_ = true;
        return;
    }
    // Time left over from the delay counts as movement: -0.3 advanced by 0.5 gives 0.2.
    currentTime_ += seconds;
    // Frame steps rarely add up exactly; a hair short of the end is the end.
    if (currentTime_ > totalTime_ - END_EPSILON) currentTime_ = totalTime_;
    if (currentTime_ < 0) return;  // still delayed

    if (!started_) {
        started_ = true;
        for (auto& p : properties_) p.start = target->getProperty(p.name);
        if (onStart) onStart();
    }
    const double ratio = easing_(currentTime_ / totalTime_);
    const bool done = currentTime_ >= totalTime_;
    for (const auto& p : properties_) target->setProperty(p.name, done ? p.end : p.start + (p.end - p.start) * ratio);
    if (onUpdate) {
        // Runs a copy, because a reset inside the hook clears onUpdate while it would still be
        // executing.
        auto update = onUpdate;
        update();
    }
    if (done && !complete_) {
        // Set before the hook runs, so a reset made there leaves the tween unfinished and ready
        // for use.
        complete_ = true;
        auto complete = onComplete;  // the hook may reset this tween
        if (complete) complete();
    }
}

}  // namespace platform
