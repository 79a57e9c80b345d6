#pragma once

#include "platform/display/Stage.hpp"
#include "platform/events/EventDispatcher.hpp"

#include <functional>
#include <memory>

namespace platform {

// Event types of the renderer.
namespace RendererEvent {
inline constexpr const char* ROOT_CREATED = "rootCreated";
// The GPU context exists (after start, and again after every loss).
inline constexpr const char* CONTEXT_CREATED = "contextCreated";
}  // namespace RendererEvent

// The GPU layer: a stage drawn beneath the classic layer, with a root object made by the given
// factory once the GPU context is ready. While stopped it draws nothing and takes no touches.
// One renderer is attached to the display at a time; constructing one replaces the last.
class GpuRenderer : public EventDispatcher, public std::enable_shared_from_this<GpuRenderer> {
public:
    using RootFactory = std::function<std::shared_ptr<DisplayObject>()>;

    static std::shared_ptr<GpuRenderer> create(RootFactory rootFactory, const Rectangle& viewport);
    ~GpuRenderer() override;

    void start();
    void stop();
    bool isStarted() const { return started_; }

    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
    // None until the context was ready once.
    const std::shared_ptr<DisplayObject>& root() const { return root_; }
    const Rectangle& viewport() const { return viewport_; }

    bool multiTouchEnabled() const;
    void setMultiTouchEnabled(bool enabled);

    // Called by the display when its GPU context is (again) ready.
    void contextReady();

private:
    GpuRenderer(RootFactory rootFactory, const Rectangle& viewport);

    RootFactory rootFactory_;
    Rectangle viewport_;
    std::shared_ptr<Stage> stage_;
    std::shared_ptr<DisplayObject> root_;
    bool started_ = false;
};

}  // namespace platform
