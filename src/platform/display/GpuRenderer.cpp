/*
 * Holds a stage placed at the viewport and fills it with a root object once the GPU context is
 * ready. create attaches the renderer to the current display, if there is one; contextReady later
 * makes the root and announces it.
 */
#include "platform/display/GpuRenderer.hpp"

#include "platform/display/Display.hpp"

namespace platform {

std::shared_ptr<GpuRenderer> GpuRenderer::create(RootFactory rootFactory, const Rectangle& viewport) {
    auto renderer = std::shared_ptr<GpuRenderer>(new GpuRenderer(std::move(rootFactory), viewport));
    // Attaching needs the finished shared pointer, so it cannot happen in the constructor.
    if (Display::hasCurrent()) Display::current().attachRenderer(renderer);
    return renderer;
}

GpuRenderer::GpuRenderer(RootFactory rootFactory, const Rectangle& viewport)
    : rootFactory_(std::move(rootFactory)),
      viewport_(viewport),
      stage_(std::make_shared<Stage>(static_cast<int>(viewport.width), static_cast<int>(viewport.height))) {
    stage_->setX(viewport.x);
    stage_->setY(viewport.y);
}

GpuRenderer::~GpuRenderer() = default;

void GpuRenderer::start() { started_ = true; }

void GpuRenderer::stop() { started_ = false; }

bool GpuRenderer::multiTouchEnabled() const {
    // Without a display this reports true, and the setter has no effect.
    return Display::hasCurrent() ? Display::current().touches().multiTouch() : true;
}

void GpuRenderer::setMultiTouchEnabled(bool enabled) {
    if (Display::hasCurrent()) Display::current().touches().setMultiTouch(enabled);
}

void GpuRenderer::contextReady() {
    auto self = shared_from_this();  // a listener may drop the last other reference
    dispatchEventWith(RendererEvent::CONTEXT_CREATED);
    // A repeated context keeps the existing root. A factory that returned none is asked again next
    // time.
    if (root_ || !rootFactory_) return;
    root_ = rootFactory_();
    if (!root_) return;
    stage_->addChild(root_);
    dispatchEventWith(RendererEvent::ROOT_CREATED);
}

}  // namespace platform
