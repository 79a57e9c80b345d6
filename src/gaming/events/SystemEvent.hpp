#pragma once

#include "platform/events/Event.hpp"

namespace gaming {

// The application's lifecycle, dispatched on the SystemManager; does not bubble.
class SystemEvent : public platform::Event {
public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* CONTEXT_CREATE = "contextCreate";
    static constexpr const char* CONTEXT_LOST = "contextLost";
    explicit SystemEvent(std::string type) : Event(std::move(type), false) {}
};

}  // namespace gaming
