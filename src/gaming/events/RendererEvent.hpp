#pragma once

#include "platform/events/Event.hpp"

namespace gaming {

// Announces the GPU renderer on the application object; does not bubble.
class RendererEvent : public platform::Event {
public:
    static constexpr const char* RENDERER_INITIALIZED = "rendererInitialized";
    explicit RendererEvent(std::string type) : Event(std::move(type), false) {}
};

}  // namespace gaming
