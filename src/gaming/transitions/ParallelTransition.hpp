#pragma once

#include "gaming/effects/Parallel.hpp"
#include "gaming/transitions/BasicTransition.hpp"

#include <limits>

namespace gaming {

// Both screens are in the container while an effect runs on each: `fromAnimation` on the old
// screen, `toAnimation` on the new one on top. The animations take the transition's `duration`
// through the group of each play, unless they carry one of their own.
class ParallelTransition : public BasicTransition {
public:
    explicit ParallelTransition(std::string trigger, std::string fromState = "*", std::string toState = "*",
                                std::shared_ptr<IAnimation> fromAnimation = nullptr,
                                std::shared_ptr<IAnimation> toAnimation = nullptr);

    std::shared_ptr<IAnimation> fromAnimation;
    std::shared_ptr<IAnimation> toAnimation;
    // Milliseconds; not a number leaves the effects' own default.
    double duration = std::numeric_limits<double>::quiet_NaN();

    bool isPlaying() const override { return playing_; }
    void play(ViewStatePtr fromViewState, ViewStatePtr toViewState, TransitionCallback callBack = {},
              CompleteArgs args = {}) override;
    // Puts each animation at its end value and completes at once; nothing when not playing.
    void end() override;

protected:
    // Starts the group of the current play; a subclass may defer the start.
    virtual void startGroup(const std::shared_ptr<Parallel>& group);
    // Both screens in their final places, the closing view events, the callback.
    virtual void complete();
    // The group of the current play, none when the play needed no animation.
    const std::shared_ptr<Parallel>& group() const { return group_; }

private:
    // The animations that have both an effect and a screen to aim at, aimed afresh.
    AnimationList aimAnimations() const;

    bool playing_ = false;
    std::shared_ptr<Parallel> group_;
    platform::LifeToken life_;
};

}  // namespace gaming
