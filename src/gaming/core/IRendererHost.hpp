#pragma once

#include "platform/events/EventDispatcher.hpp"

#include <functional>

namespace gaming {

// What the lifecycle needs from the application: its GPU renderer, when there is one, and the
// state of the GPU context.
class IRendererHost {
public:
    virtual ~IRendererHost() = default;
    // Each does nothing while there is no renderer.
    virtual void startRenderer() = 0;
    virtual void stopRenderer() = 0;
    virtual bool hasRenderContext() const = 0;
    // Calls `fn` every time the GPU surface reports a created (or re-created) context.
    virtual platform::ListenerHandle onRenderContextCreated(std::function<void()> fn) = 0;
};

}  // namespace gaming
