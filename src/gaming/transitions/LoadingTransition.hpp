#pragma once

#include "gaming/transitions/ParallelFadeTransition.hpp"

namespace gaming {

// Cross-fades to an intermediate screen, switches the assets and waits for them, then
// cross-fades to the new screen. The intermediate screen keeps the old state's assets, so the
// old screen is out of the container before its bundles are unloaded.
class LoadingTransition : public BasicTransition {
public:
    static constexpr double DEFAULT_DURATION = 300;

    LoadingTransition(std::string trigger, std::string fromState, std::string toState,
                      ViewStatePtr loadingViewState);

    // Of each cross-fade, in milliseconds.
    double duration = DEFAULT_DURATION;
    ViewStatePtr loadingViewState;

    bool isPlaying() const override { return playing_; }
    void play(ViewStatePtr fromViewState, ViewStatePtr toViewState, TransitionCallback callBack = {},
              CompleteArgs args = {}) override;

private:
    // Plays a new cross-fade of this transition's trigger, navigator and duration, then `next`.
    void crossFade(const ViewStatePtr& from, const ViewStatePtr& to, std::function<void()> next);
    void loadTarget();
    void finish();

    bool playing_ = false;
    std::shared_ptr<ParallelFadeTransition> crossFade_;
    std::uint64_t playCount_ = 0;
    platform::LifeToken life_;
};

}  // namespace gaming
