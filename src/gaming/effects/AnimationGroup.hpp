#pragma once

#include "gaming/effects/IAnimation.hpp"

#include "platform/core/LifeToken.hpp"

#include <limits>
#include <memory>
#include <vector>

namespace gaming {

using AnimationList = std::vector<std::shared_ptr<IAnimation>>;

// What the two groups share: the member list and the defaults they hand to members that lack
// their own (target, transition, duration, delay, clock) when a member is started.
class AnimationGroup : public AnimationSettings {
public:
    void add(std::shared_ptr<IAnimation> animation);
    // Removing an animation that is not a member changes nothing.
    void remove(const std::shared_ptr<IAnimation>& animation);
    AnimationList animations() const { return members_; }
    void dispose() override;

    // Forwarded to the members the group is running (all of a Parallel, the current one of a Sequence).
    void pause() override;
    void resume() override;
    void stop() override;
    bool isPlaying() const override;

protected:
    AnimationGroup(AnimationTarget target, double duration, AnimationList animations);
    // Hands the defaults over and makes the group's own step the member's completion callback.
    void prepareMember(IAnimation& member);
    // The group's step, run by a member on its completion.
    virtual void memberCompleted() = 0;
    virtual AnimationList runningMembers() const = 0;

    AnimationList members_;

private:
    platform::LifeToken life_;
};

}  // namespace gaming
