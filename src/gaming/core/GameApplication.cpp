/*
 * Runs the start-up of an application: attachment to the stage starts the splash chain, timers and
 * readiness calls move it on, and the GPU renderer is created along the way. With two or more
 * splashes the renderer starts while the second is showing; with one, after it is removed; with
 * none, after a default wait. Once the renderer has made its root, the main view is placed in it
 * and listeners are told. Stage resizes update the shared sizes and the application's own layout.
 */
#include "gaming/core/GameApplication.hpp"

#include "gaming/components/RootView.hpp"
#include "gaming/core/internal/gp_internal.hpp"
#include "gaming/events/RendererEvent.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

#include "pindra/Pindra.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/core/Timer.hpp"
#include "platform/display/Display.hpp"

namespace gaming {

namespace {
constexpr const char* CONTEXT_NOTICE = "contextCreated";
Layouts fillParent() { return {$width(100).pct(), $height(100).pct()}; }
}  // namespace

GameApplication::GameApplication() {
    // The stage neither scales nor aligns content itself, and the display platform draws at its
    // best quality and recovers a lost GPU context on its own: nothing to configure there.
    gp_internal::preinitialize(*this);
    pindra_ = std::make_unique<pindra::Pindra>(this);
    pindra_->start();  // completes by itself; nothing waits for it

    auto& runtime = platform::Runtime::current();
    listeners_.emplace_back(
        runtime.addEventListener(platform::RuntimeEvent::RESIZE, [this](platform::Event&) { stageResized(); }));
    // Listens once, so a later re-attachment to the stage does not start the splash chain again.
    listeners_.emplace_back(addOnceListener(platform::DisplayEvent::ADDED_TO_STAGE,
                                            [this](platform::Event&) { showNextSplash(); }));
    // The application has the stage's size from the start, as after every resize.
    stageResized();
}

// The globals are cleared only while they still name this application, so destroying an older one
// leaves its successor's in place.
GameApplication::~GameApplication() {
    stopSplashTimer();
    // The lifecycle service refers to this application: it goes with it.
    if (GameGlobals::gameApplication() != this) return;
    gp_internal::setGameApplication(nullptr);
    gp_internal::setSystemManager(nullptr);
}

void GameApplication::setDesignSize(double width, double height, const std::string& vAlign,
                                    const std::string& hAlign) {
    gp_internal::setDesignSize(platform::Point{width, height});
    pindra_->setLayoutContext(width, height, vAlign, hAlign);
    gp_internal::refreshContentScaleFactor();
}

void GameApplication::setDesignDPI(double dpi) { gp_internal::setDesignDPI(dpi); }

// May be called before the renderer exists: the view is then only kept, and rootCreated() places
// it.
void GameApplication::setMainView(std::shared_ptr<IVisualElement> view) {
    mainView_ = std::move(view);
    placeMainView();
}

void GameApplication::addSplash(std::shared_ptr<Splash> splash, double duration) {
    if (!splash) return;
    splash->setDuration(duration);
    splashes_.push_back(std::move(splash));
}

void GameApplication::readyToRemoveSplash(const std::shared_ptr<Splash>& splash) {
    if (!splash) return;
    splash->setReadyToRemove(true);
    // Acts only for the splash on show whose timer has run out. With a duration of 1000 ms,
    // readiness at 400 ms waits for the timer, while readiness at 1500 ms removes the splash at
    // once.
    if (indexInList() && splashes_[currentSplashIndex_] == splash && !splashTimer_) splashTimerHandler();
}

// With no splash queued the index stays at -1 and only the default wait is timed, which leads the
// handler to create the renderer.
void GameApplication::showNextSplash() {
    double wait = DEFAULT_SPLASH_WAIT;
    if (currentSplashIndex_ + 1 < static_cast<int>(splashes_.size())) {
        ++currentSplashIndex_;
        const auto splash = splashes_[currentSplashIndex_];
        addElement(splash, fillParent());
        wait = splash->duration();
        splashAdded(currentSplashIndex_);
    }
    // The callback holds a watch on the application's life, so a timer that fires after its
    // destruction does not touch it.
    splashTimer_ = platform::setTimeout(wait, [this, alive = life_.watch()] {
        if (!alive.expired()) splashTimerHandler();
    });
}

void GameApplication::stopSplashTimer() {
    if (!splashTimer_) return;
    splashTimer_->stop();
    splashTimer_.reset();
}

void GameApplication::splashTimerHandler() {
    // Clearing the timer first marks the minimum time as over, which readyToRemoveSplash() tests
    // when the splash stays.
    stopSplashTimer();
    if (indexInList() && splashes_[currentSplashIndex_]->readyToRemove()) {
        // The last removal empties the list inside splashRemoved(), so the size is read again
        // afterwards: for index 1 of two splashes, 2 < 0 is false and the chain ends.
        const int index = currentSplashIndex_;
        removeElement(splashes_[index]);
        splashRemoved(index);
        if (index + 1 < static_cast<int>(splashes_.size())) showNextSplash();
    } else if (currentSplashIndex_ == -1) {
        initRenderer();
    }
    // Otherwise the current splash is not ready: it stays, with no timer, until it is declared so.
}

void GameApplication::splashAdded(int index) {
    // The second splash covers the creation of the renderer; by then removing the first has run
    // gp_internal::init().
    if (index == 1) initRenderer();
}

void GameApplication::splashRemoved(int index) {
    if (index <= 0) {
        gp_internal::init(*this);
        // With a single splash there is no second one to trigger the renderer, so it is created
        // here, after the initialisation above.
        if (splashes_.size() < 2) initRenderer();
    }
    if (index == static_cast<int>(splashes_.size()) - 1) splashChainComplete();
}

void GameApplication::splashChainComplete() { splashes_.clear(); }

void GameApplication::initRenderer() {
    const platform::Point stage = GameGlobals::stageSize().value_or(platform::Point{});
    renderer_ = platform::GpuRenderer::create([] { return std::make_shared<RootView>(); },
                                              platform::Rectangle{0, 0, stage.x, stage.y});
    listeners_.emplace_back(renderer_->addEventListener(platform::RendererEvent::ROOT_CREATED,
                                                        [this](platform::Event&) { rootCreated(); }));
    listeners_.emplace_back(renderer_->addEventListener(platform::RendererEvent::CONTEXT_CREATED, [this](platform::Event&) {
        contextNotices_.dispatchEventWith(CONTEXT_NOTICE);
    }));
    // Started only after both listeners are in place, so that neither the root nor the context
    // event can be missed.
    renderer_->start();
}

void GameApplication::rootCreated() {
    // The view goes in before the event is sent, so listeners find it already in the root.
    placeMainView();
    RendererEvent event(RendererEvent::RENDERER_INITIALIZED);
    dispatchEvent(event);
}

void GameApplication::placeMainView() {
    if (!renderer_ || !renderer_->isStarted() || !mainView_) return;
    auto root = std::dynamic_pointer_cast<RootView>(renderer_->root());
    if (!root) return;
    root->removeChildren();
    root->addElement(mainView_, fillParent());
}

void GameApplication::stageResized() {
    const auto& runtime = platform::Runtime::current();
    const double width = runtime.stageWidth();
    const double height = runtime.stageHeight();
    gp_internal::setStageSize(platform::Point{width, height});
    gp_internal::refreshContentScaleFactor();
    // A stage without area still updates the shared size, but the application keeps its last
    // layout size.
    if (width > 0 && height > 0) setActualSize(width, height);
}

void GameApplication::startRenderer() {
    if (renderer_) renderer_->start();
}

void GameApplication::stopRenderer() {
    if (renderer_) renderer_->stop();
}

bool GameApplication::hasRenderContext() const {
    return platform::Display::hasCurrent() && platform::Display::current().hasContext();
}

// Listeners attach to the application's own dispatcher, so they can register before there is a
// renderer. A context created earlier is not announced again.
platform::ListenerHandle GameApplication::onRenderContextCreated(std::function<void()> fn) {
    return contextNotices_.addEventListener(CONTEXT_NOTICE, [fn = std::move(fn)](platform::Event&) { fn(); });
}

}  // namespace gaming
