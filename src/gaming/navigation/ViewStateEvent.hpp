#pragma once

#include "platform/events/Event.hpp"

#include <string>

namespace gaming {

// What a screen asks of the navigator, bubbling up to the navigator's container; the navigator
// also dispatches the lifecycle types itself. `state` names the target view state, or is empty.
class ViewStateEvent : public platform::Event {
public:
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* ACTIVATE = "activate";
    // The two context types carry each other's words: "contextCreate" announces the lost
    // context, "contextLost" the re-created one. Code refers to the constants only.
    static constexpr const char* CONTEXT_LOST = "contextCreate";
    static constexpr const char* CONTEXT_CREATE = "contextLost";
    static constexpr const char* BACK = "back";
    static constexpr const char* SWITCH_TO_STATE = "switchToState";
    static constexpr const char* OPEN_POPUP = "openPoPup";
    static constexpr const char* CLOSE_POPUP = "closePoPup";

    explicit ViewStateEvent(std::string type, std::string state = {})
        : Event(std::move(type), true), state_(std::move(state)) {}

    const std::string& state() const { return state_; }

private:
    std::string state_;
};

}  // namespace gaming
