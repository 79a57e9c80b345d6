/*
 * Keeps the member list for the concrete groups and forwards pause, resume and stop to the members
 * they report as running. prepareMember() lends a member the group's settings and points its
 * completion at memberCompleted(), which is how the group learns that a member has finished.
 */
#include "gaming/effects/AnimationGroup.hpp"

#include <algorithm>
#include <cmath>

namespace gaming {

AnimationGroup::AnimationGroup(AnimationTarget target, double duration, AnimationList animations)
    : AnimationSettings(std::move(target), duration) {
    for (auto& animation : animations) add(std::move(animation));
}

void AnimationGroup::add(std::shared_ptr<IAnimation> animation) {
    // Null entries are dropped here, so the loops over members need no check.
    if (animation) members_.push_back(std::move(animation));
}

void AnimationGroup::remove(const std::shared_ptr<IAnimation>& animation) {
    auto it = std::find(members_.begin(), members_.end(), animation);
    if (it != members_.end()) members_.erase(it);
}

void AnimationGroup::prepareMember(IAnimation& member) {
    // The defaults are written into the member and stay there: one that took 500 ms from the group
    // keeps 500 even if the group's duration changes later.
    if (!member.target()) member.setTarget(target());
    if (!member.transition() || member.transition()->empty()) member.setTransition(transition());
    if (std::isnan(member.duration())) member.setDuration(duration());
    if (std::isnan(member.delay())) member.setDelay(delay());
    if (member.isDefaultClock()) member.setClock(clock());
    // A member may outlive its group; then its report goes nowhere.
    member.setCompleteCallback([this, alive = life_.watch()](const CompleteArgs&) {
        if (!alive.expired()) memberCompleted();
    });
}

void AnimationGroup::pause() {
    for (const auto& member : runningMembers()) member->pause();
}

void AnimationGroup::resume() {
    for (const auto& member : runningMembers()) member->resume();
}

void AnimationGroup::stop() {
    for (const auto& member : runningMembers()) member->stop();
}

bool AnimationGroup::isPlaying() const {
    const auto members = runningMembers();
    return std::any_of(members.begin(), members.end(), [](const auto& m) { return m->isPlaying(); });
}

void AnimationGroup::dispose() {
    // Has to run before the list is emptied, since runningMembers() may draw on it.
    stop();
    forgetCallbackAndTarget();
    // Moved out first, so that a dispose() reaching back into the group finds an empty list and
    // cannot disturb the loop.
    auto members = std::move(members_);
    members_.clear();
    for (auto& member : members) member->dispose();
}

}  // namespace gaming
