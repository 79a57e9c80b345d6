#pragma once

#include "platform/events/Event.hpp"

#include <string>

namespace gaming {

// Sent by transitions to the screen being put in or taken out; does not bubble.
class ViewEvent : public platform::Event {
public:
    static constexpr const char* ADDING_TO_NAVIGATOR = "addingToNavigator";
    static constexpr const char* ADDED_TO_NAVIGATOR = "addedToNavigator";
    static constexpr const char* REMOVING_FROM_NAVIGATOR = "removingFromNavigator";
    static constexpr const char* REMOVED_FROM_NAVIGATOR = "removedFromNavigator";
    // For views of their own accord; the framework never sends it.
    static constexpr const char* CLOSE = "close";

    explicit ViewEvent(std::string type) : Event(std::move(type), false) {}
};

}  // namespace gaming
