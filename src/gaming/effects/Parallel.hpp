#pragma once

#include "gaming/effects/AnimationGroup.hpp"

namespace gaming {

// Plays every member at once; completes when all have reported, once per play. With `loop` the
// members loop themselves and the group never completes.
class Parallel : public AnimationGroup {
public:
    explicit Parallel(AnimationTarget target = nullptr, double duration = std::numeric_limits<double>::quiet_NaN(),
                      AnimationList animations = {})
        : AnimationGroup(std::move(target), duration, std::move(animations)) {}

    void play() override;
    void end() override;

protected:
    void memberCompleted() override;
    AnimationList runningMembers() const override { return members_; }

private:
    unsigned completions_ = 0;
    bool completed_ = false;
};

}  // namespace gaming
