#pragma once

#include "gaming/transitions/ParallelTransition.hpp"

namespace gaming {

// A pop-up grows about its centre from 0.1 to its full size. The growth starts from the
// deferred-call queue, once the pop-up is in the container and laid out; until then it is
// shown nearly transparent.
class PopUpTransition : public ParallelTransition {
public:
    static constexpr double DEFAULT_DURATION = 300;
    static constexpr double START_SCALE = 0.1;
    static constexpr double WAITING_ALPHA = 0.01;

    PopUpTransition(std::string trigger, std::string fromState, std::string toState,
                    double duration = DEFAULT_DURATION);

protected:
    void startGroup(const std::shared_ptr<Parallel>& group) override;
    void complete() override;

private:
    void startDeferred(const std::shared_ptr<Parallel>& group);

    double savedAlpha_ = 1;
    bool started_ = false;
    platform::LifeToken life_;
};

}  // namespace gaming
