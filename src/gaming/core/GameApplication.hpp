#pragma once

#include "gaming/components/classic/Splash.hpp"
#include "gaming/components/classic/StageSprite.hpp"
#include "gaming/core/IRendererHost.hpp"

#include "platform/core/LifeToken.hpp"
#include "platform/display/GpuRenderer.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Timer;
}
namespace pindra {
class Pindra;
}

namespace gaming {

// The root of the classic layer: it fills the global services, starts the asset framework, shows
// the splash chain, creates the GPU renderer at its fixed point in the chain and hands the screen
// to the main view under the renderer's root.
class GameApplication : public StageSprite, public IRendererHost {
public:
    static constexpr double DEFAULT_SPLASH_WAIT = 1000;

    GameApplication();
    ~GameApplication() override;

    void setDesignSize(double width, double height, const std::string& vAlign = "center",
                       const std::string& hAlign = "center");
    void setDesignDPI(double dpi);
    // The GPU-layer view that fills the renderer's root.
    void setMainView(std::shared_ptr<IVisualElement> view);
    const std::shared_ptr<IVisualElement>& mainView() const { return mainView_; }
    void addSplash(std::shared_ptr<Splash> splash, double duration = Splash::DEFAULT_DURATION);
    void readyToRemoveSplash(const std::shared_ptr<Splash>& splash);

    const std::shared_ptr<platform::GpuRenderer>& rendererInstance() const { return renderer_; }
    const std::vector<std::shared_ptr<Splash>>& splashes() const { return splashes_; }
    int currentSplashIndex() const { return currentSplashIndex_; }

    // IRendererHost
    void startRenderer() override;
    void stopRenderer() override;
    bool hasRenderContext() const override;
    platform::ListenerHandle onRenderContextCreated(std::function<void()> fn) override;


protected:
    virtual void splashAdded(int index);
    virtual void splashRemoved(int index);
    virtual void splashChainComplete();
    virtual void initRenderer();

    const char* positionMessage() const override { return "Forbidden, use setActualPosition method instead."; }
    const char* sizeMessage() const override { return "Forbidden, use setActualSize method instead."; }

private:
    void showNextSplash();
    void splashTimerHandler();
    void stopSplashTimer();
    void rootCreated();
    void placeMainView();
    void stageResized();
    bool indexInList() const {
        return currentSplashIndex_ >= 0 && currentSplashIndex_ < static_cast<int>(splashes_.size());
    }

    std::unique_ptr<pindra::Pindra> pindra_;
    std::shared_ptr<IVisualElement> mainView_;
    std::vector<std::shared_ptr<Splash>> splashes_;
    int currentSplashIndex_ = -1;
    std::shared_ptr<platform::Timer> splashTimer_;
    std::shared_ptr<platform::GpuRenderer> renderer_;
    // The renderer's context notices, passed on to whoever subscribed before the renderer existed.
    platform::EventDispatcher contextNotices_;
    std::vector<platform::ScopedListener> listeners_;
    platform::LifeToken life_;
};

}  // namespace gaming
