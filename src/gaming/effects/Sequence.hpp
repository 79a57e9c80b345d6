#pragma once

#include "gaming/effects/AnimationGroup.hpp"

namespace gaming {

// Plays its members one after another and completes after the last. With `loop` the last
// member's completion starts the first again, forever. Control acts on the current member only.
class Sequence : public AnimationGroup {
public:
    explicit Sequence(AnimationTarget target = nullptr, double duration = std::numeric_limits<double>::quiet_NaN(),
                      AnimationList animations = {})
        : AnimationGroup(std::move(target), duration, std::move(animations)) {}

    void play() override;
    void end() override;

protected:
    void memberCompleted() override;
    AnimationList runningMembers() const override;

private:
    std::shared_ptr<IAnimation> current() const;
    int index_ = -1;
};

}  // namespace gaming
