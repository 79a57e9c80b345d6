#include "gaming/transitions/LoadingTransition.hpp"

#include "gaming/navigation/ViewState.hpp"

#include "pindra/async/Future.hpp"

namespace gaming {

LoadingTransition::LoadingTransition(std::string trigger, std::string fromState, std::string toState,
                                     ViewStatePtr loadingViewState)
    : BasicTransition(std::move(trigger), std::move(fromState), std::move(toState)),
      loadingViewState(std::move(loadingViewState)) {}

void LoadingTransition::play(ViewStatePtr fromViewState, ViewStatePtr toViewState, TransitionCallback callBack,
                             CompleteArgs args) {
    store(std::move(fromViewState), std::move(toViewState), std::move(callBack), std::move(args));
    playing_ = true;
    ++playCount_;
    // Showing the intermediate screen keeps the assets in use.
    if (loadingViewState) loadingViewState->setAssetState(from() ? from()->assetState() : nullptr);
    crossFade(from(), loadingViewState, [this] { loadTarget(); });
}

void LoadingTransition::crossFade(const ViewStatePtr& from, const ViewStatePtr& to, std::function<void()> next) {
    releaseLater(std::move(crossFade_));
    crossFade_ = std::make_shared<ParallelFadeTransition>(trigger());
    crossFade_->setNavigator(navigator());
    crossFade_->duration = duration;
    crossFade_->play(from, to, [this, alive = life_.watch(), play = playCount_, next = std::move(next)](const CompleteArgs&) {
        // A later play has taken over; the steps of this one stop here.
        if (!alive.expired() && play == playCount_) next();
    });
}

void LoadingTransition::loadTarget() {
    auto proceed = [this, alive = life_.watch(), play = playCount_] {
        if (!alive.expired() && play == playCount_) crossFade(loadingViewState, to(), [this] { finish(); });
    };
    // A state without assets has nothing to wait for, yet the next cross-fade still waits for the
    // next frame, as a switch to the current state does: it must not start inside the completion
    // of the cross-fade before, which puts the alphas of its screens back to 1 after it.
    pindra::FuturePtr loading = switchAssets(to());
    (loading ? loading : pindra::Future::nextFrame())->then(std::move(proceed));
}

void LoadingTransition::finish() {
    playing_ = false;
    invokeCallBack();
}

}  // namespace gaming
