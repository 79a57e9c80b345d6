/*
 * Moves a set of objects through time, cutting each step at the next event one of them reports.
 * objects_ owns them and keeps their order, while members_ answers membership. Removal only
 * empties a slot and compact closes the gaps after the pass, so an object may add or remove others
 * while it runs. Clocks can be nested, since a clock is itself such an object.
 */
#include "platform/animation/AnimationClock.hpp"

#include <algorithm>
#include <limits>

namespace platform {

namespace {
// Below this a remaining step counts as done; also the least sub-step, so time always moves on.
constexpr double TIME_EPSILON = 1e-9;
}

void AnimationClock::add(std::shared_ptr<IAnimatable> object) {
    // A clock placed on itself would call its own advanceTime without end.
    if (!object || object.get() == this || contains(object.get())) return;
    members_.insert(object.get());
    objects_.push_back(std::move(object));
}

void AnimationClock::remove(const IAnimatable* object) {
    if (members_.erase(object) == 0) return;
    for (auto& slot : objects_) {
        if (slot.get() == object) {
            // Emptied, not erased: a pass under way goes by index, and shifting the slots would
            // make it skip an object.
            slot.reset();
            hasHoles_ = true;
            break;
        }
    }
}

void AnimationClock::purge() {
    // Dropping the objects may run destructors that touch this clock; clear first.
    auto dropped = std::move(objects_);
    objects_.clear();
    members_.clear();
    hasHoles_ = false;
}

std::shared_ptr<DelayedCall> AnimationClock::delayCall(std::function<void()> fn, double seconds, int repeatCount) {
    auto call = std::make_shared<DelayedCall>(std::move(fn), seconds, repeatCount);
    add(call);
    return call;
}

double AnimationClock::secondsToNextEvent() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& object : objects_)
        if (object) next = std::min(next, object->secondsToNextEvent());
    return next;
}

void AnimationClock::advanceTime(double seconds) {
    // Written as a negation so that NaN lands here too. Elapsed time stays put, but calls already
    // due still fire.
    if (!(seconds > 0)) {
        advanceMembers(0);
        return;
    }
    double remaining = seconds;
    while (remaining > TIME_EPSILON) {
        double step = remaining;
        // Asked again for each sub-step, since callbacks can change what is due. A step of 1.0
        // with single calls due at 0.25 and 0.5 runs as 0.25, 0.25 and 0.5.
        const double next = secondsToNextEvent();
        if (next < step) step = std::max(next, TIME_EPSILON);
        advanceMembers(step);
        remaining -= step;
    }
}

void AnimationClock::advanceMembers(double seconds) {
    elapsed_ += seconds;
    // Objects added during this pass wait for the next one.
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<IAnimatable> object = objects_[i];  // it may remove itself while it runs
        if (!object) continue;
        object->advanceTime(seconds);
        if (object->isFinished()) remove(object.get());
    }
    if (hasHoles_) compact();
}

void AnimationClock::compact() {
    std::erase(objects_, nullptr);
    hasHoles_ = false;
}

DelayedCall::DelayedCall(std::function<void()> fn, double seconds, int repeatCount)
    : fn_(std::move(fn)), totalTime_(std::max(seconds, 0.0)), repeatCount_(repeatCount) {}

// A finished call has left its clock and must be added again to run. The repeat count is not
// restored: a call that used up its repeats has 1 left, so it fires once more.
void DelayedCall::reset(double seconds) {
    totalTime_ = std::max(seconds, 0.0);
    currentTime_ = 0;
    finished_ = false;
}

double DelayedCall::secondsToNextEvent() const {
    if (finished_) return std::numeric_limits<double>::infinity();
    return std::max(totalTime_ - currentTime_, 0.0);
}

void DelayedCall::advanceTime(double seconds) {
    if (finished_) return;
    currentTime_ += seconds;
    // One advance can fire several times: delay 0.5, count 3 and a step of 1.2 fire twice, leaving
    // 0.2 on the counter and a count of 1. A count of 0 matches neither branch and so never
    // finishes.
    while (!finished_ && currentTime_ + TIME_EPSILON >= totalTime_) {
        if (repeatCount_ == 1) {
            // Set before the function runs, so that the function can call reset and keep this call
            // alive.
            finished_ = true;
        } else if (repeatCount_ > 1) {
            --repeatCount_;
        }
        currentTime_ -= totalTime_;
        // The tolerance can fire a call slightly early, which would leave the counter just below
        // zero.
        if (currentTime_ < 0) currentTime_ = 0;
        auto fn = fn_;
        if (fn) fn();
        if (totalTime_ <= 0) break;  // a zero interval fires once per advance
    }
}

}  // namespace platform
