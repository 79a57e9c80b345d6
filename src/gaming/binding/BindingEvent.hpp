#pragma once

#include "gaming/binding/Value.hpp"

#include "platform/events/Event.hpp"

namespace gaming {

// Announces a bindable's value; does not bubble.
class BindingEvent : public platform::Event {
public:
    static constexpr const char* PROPERTY_CHANGE = "propertyChange";
    explicit BindingEvent(Value data) : Event(PROPERTY_CHANGE, false), data_(std::move(data)) {}
    const Value& data() const { return data_; }

private:
    Value data_;
};

}  // namespace gaming
