/*
 * Connects the runtime's frame phases to two layers, the stage of an attached renderer and the
 * classic stage. Enter-frame events and drawing go to the renderer's stage first and the classic
 * one second, while touches go to the renderer's stage alone. A lost GPU context is disposed at
 * once and replaced in a callback on the next frame, and hasContext_ keeps the renderer's stage
 * from being drawn in between. Such callbacks hold a weak pointer to alive_, because the display
 * may be gone when they run.
 */
#include "platform/display/Display.hpp"

#include "platform/core/CurrentStack.hpp"
#include "platform/core/Log.hpp"

#include <stdexcept>

namespace platform {

// binding_ reads the member backend_, as the parameter has been moved from, and painter_ needs the
// binding's context; the members must stay declared in this order.
Display::Display(Runtime& runtime, std::shared_ptr<RenderBackend> backend)
    : runtime_(runtime),
      backend_(std::move(backend)),
      binding_(std::make_shared<GpuContext>(backend_)),
      painter_(binding_.context()),
      classic_(std::make_shared<Stage>(runtime.stageWidth(), runtime.stageHeight())) {
    phases_.push_back(runtime_.addPhaseHandler(FramePhase::EnterFrame, [this](double s) { enterFrame(s); }));
    phases_.push_back(runtime_.addPhaseHandler(FramePhase::Input, [this](double) { input(); }));
    phases_.push_back(runtime_.addPhaseHandler(FramePhase::Render, [this](double) { render(); }));
    resize_ = runtime_.addEventListener(RuntimeEvent::RESIZE, [this](Event&) {
        classic_->setStageSize(runtime_.stageWidth(), runtime_.stageHeight());
    });
    backend_->setLossHandler([this] { loseContext(); });
    CurrentStack<Display>::enter(this);
}

Display::~Display() {
    *alive_ = false;
    // The backend is shared and may outlive the display, while its loss handler and the phase
    // handlers capture this.
    backend_->setLossHandler(nullptr);
    for (auto id : phases_) runtime_.removePhaseHandler(id);
    CurrentStack<Display>::leave(this);
    binding_.context()->dispose();  // its storage ends with the display
}

Display& Display::current() {
    Display* display = CurrentStack<Display>::current();
    if (display == nullptr) throw std::logic_error("No display is running");
    return *display;
}

bool Display::hasCurrent() { return CurrentStack<Display>::current() != nullptr; }

void Display::attachRenderer(const std::shared_ptr<GpuRenderer>& renderer) {
    // Must come before the assignment: touchRoot reads renderer_, and the touches in progress
    // belong to the old renderer's stage.
    if (renderer_) touches_.cancelAll(touchRoot());
    renderer_ = renderer;
    std::weak_ptr<GpuRenderer> weak = renderer;
    std::weak_ptr<bool> alive = alive_;
    runtime_.callNextFrame([this, weak, alive] {
        auto r = weak.lock();
        // Another renderer may have been attached since, or the context lost. After a loss the
        // callback queued by loseContext does the reporting.
        if (alive.expired() || !r || r != renderer_ || !hasContext_) return;
        r->contextReady();
    });
}

void Display::makeContext() {
    binding_.rebind(std::make_shared<GpuContext>(backend_));
    // The painter was given the old context and has to be pointed at the new one as well.
    painter_.setContext(binding_.context());
}

void Display::loseContext() {
    logInfo("The GPU context was lost");
    binding_.context()->dispose();
    hasContext_ = false;
    // A second loss before the next frame disposes the context again but queues no second rebuild.
    if (contextPending_) return;
    contextPending_ = true;
    std::weak_ptr<bool> alive = alive_;
    runtime_.callNextFrame([this, alive] {
        if (alive.expired()) return;
        // Cleared first, so that a loss during contextReady can queue a rebuild of its own.
        contextPending_ = false;
        makeContext();
        hasContext_ = true;
        // The local copy keeps the renderer alive if its listeners cause renderer_ to change
        // during the call.
        if (auto renderer = renderer_) renderer->contextReady();
    });
}

DisplayObject* Display::touchRoot() const {
    // None until the renderer has started, even if one is attached.
    return renderer_ && renderer_->isStarted() ? renderer_->stagePtr().get() : nullptr;
}

void Display::enterFrame(double seconds) {
    if (auto renderer = renderer_; renderer && renderer->isStarted()) renderer->stage().broadcastEnterFrame(seconds);
    classic_->broadcastEnterFrame(seconds);
}

void Display::input() { touches_.process(runtime_.pointers().take(), touchRoot()); }

void Display::render() {
    painter_.beginFrame();
    // Only this layer waits for a context; the classic one is drawn in either case. Visibility is
    // tested here because DisplayObject::draw does not look at it.
    if (auto renderer = renderer_; renderer && renderer->isStarted() && hasContext_ && renderer->stage().visible())
        renderer->stage().draw(painter_, {});
    if (classic_->visible()) classic_->draw(painter_, {});
    painter_.endFrame();
}

}  // namespace platform
