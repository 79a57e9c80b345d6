#pragma once

#include "platform/core/Runtime.hpp"
#include "platform/display/GpuRenderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/TouchProcessor.hpp"
#include "platform/render/Painter.hpp"

#include <memory>
#include <string>

namespace platform {

// What the program shows: the GPU layer of the renderer (when one is attached and started) and
// the classic layer above it, which exists from the first frame. It runs three steps of every
// frame of the runtime: "enterFrame" over both layers, the frame's touches to the GPU layer, and
// drawing. It owns the GPU context and follows its loss: every texture loses its storage, and
// once drawing works again the renderer reports "contextCreated". The newest display alive is the
// current one, and its GPU context the current context.
class Display {
public:
    Display(Runtime& runtime, std::shared_ptr<RenderBackend> backend);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    static Display& current();
    static bool hasCurrent();

    Stage& classicLayer() { return *classic_; }
    const std::shared_ptr<Stage>& classicLayerPtr() const { return classic_; }
    // The attached renderer, or none.
    const std::shared_ptr<GpuRenderer>& renderer() const { return renderer_; }
    Painter& painter() { return painter_; }
    TouchProcessor& touches() { return touches_; }

    // False from a loss of the GPU context until it is made again.
    bool hasContext() const { return hasContext_; }
    // The GPU context is gone (a device reset, or simulated): the storage of every texture is
    // freed now and a new context is made on the next frame.
    void loseContext();

private:
    friend class GpuRenderer;
    void attachRenderer(const std::shared_ptr<GpuRenderer>& renderer);
    void detachRenderer(const GpuRenderer* renderer);
    void makeContext();
    void enterFrame(double seconds);
    void input();
    void render();
    DisplayObject* touchRoot() const;

    Runtime& runtime_;
    std::shared_ptr<RenderBackend> backend_;
    GpuContext::Binding binding_;
    Painter painter_;
    std::shared_ptr<Stage> classic_;
    std::shared_ptr<GpuRenderer> renderer_;
    TouchProcessor touches_;
    bool hasContext_ = true;
    bool contextPending_ = false;
    std::vector<std::uint64_t> phases_;
    ScopedListener resize_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
