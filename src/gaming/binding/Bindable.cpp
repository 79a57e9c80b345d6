/*
 * Announces a cell's value to its listeners and keeps chain links on the right inner bindable. A
 * changed value reaches the links before the listeners. A link is itself a cell that listens to
 * the bindable it found, so a change travels down a chain link by link.
 */
#include "gaming/binding/Bindable.hpp"

#include <algorithm>

namespace gaming {

BindingListener Bindable::bindListener(BindingListener listener) {
    if (!listener) return listener;
    listeners_.push_back(listener);
    const Value current = announcedValue();
    // A cell holding 0 or false stays silent here, though a later change from 5 to 0 is announced.
    if (current.present()) (*listener)(BindingEvent(current));
    return listener;
}

// Matches by pointer and removes every match, so a listener bound twice is gone after one call.
void Bindable::unbindListener(const BindingListener& listener) { std::erase(listeners_, listener); }

BindingListener Bindable::bindProperty(std::weak_ptr<platform::PropertyTarget> host, std::string property) {
    return bindListener([host = std::move(host), property = std::move(property)](const BindingEvent& event) {
        auto target = host.lock();
        if (!target) return;
        const Value& value = event.data();
        if (value.isNumber()) {
            target->setProperty(property, value.asNumber());
        } else if (value.isBool()) {
            target->setProperty(property, value.asBool() ? 1 : 0);
        }
        // Anything else cannot be assigned to a numeric property and is ignored.
    });
}

std::shared_ptr<BindingWrapper> Bindable::next(std::string property) {
    auto link = std::make_shared<BindingWrapper>(std::move(property));
    links_.push_back(link);
    return link;
}

void Bindable::setValue(Value value) {
    if (!value.differsFrom(value_)) return;
    value_ = std::move(value);
    // Links go first so that a listener reading one finds it already moved to the new value.
    updateLinks(value_);
    notify();
}

void Bindable::notify() {
    const BindingEvent event(announcedValue());
    // Listeners may bind or unbind others meanwhile: call those bound now and still bound.
    const auto snapshot = listeners_;
    for (const auto& listener : snapshot) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) (*listener)(event);
    }
}

void Bindable::updateLinks(const Value& outer) {
    const auto snapshot = links_;
    for (const auto& link : snapshot) link->follow(outer);
}

BindingWrapper::~BindingWrapper() {
    if (inner_ && innerListener_) inner_->unbindListener(innerListener_);
}

void BindingWrapper::follow(const Value& outer) {
    auto found = outer.bindableProperty(property_);
    if (!found || found == inner_) return;
    // Without this the link would go on announcing changes of the bindable it is leaving.
    if (inner_ && innerListener_) inner_->unbindListener(innerListener_);
    inner_ = std::move(found);
    storedValue() = Value(inner_);
    updateLinks(inner_->getValue());
    notify();
    if (!innerListener_) {
        // The link owns this callback, so a strong pointer would form a cycle and keep the link
        // alive forever. weak_from_this needs a link held by a shared_ptr, as next() creates it.
        std::weak_ptr<BindingWrapper> self = weak_from_this();
        innerListener_ = std::make_shared<const BindingCallback>([self](const BindingEvent&) {
            if (auto link = self.lock()) link->innerChanged();
        });
    }
    inner_->bindListener(innerListener_);
}

void BindingWrapper::innerChanged() {
    if (!inner_) return;
    updateLinks(inner_->getValue());
    notify();
}

Value BindingWrapper::announcedValue() const { return inner_ ? inner_->getValue() : Value(); }

}  // namespace gaming
