#pragma once

#include "gaming/binding/BindingEvent.hpp"
#include "gaming/binding/Value.hpp"

#include "platform/animation/Animatable.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gaming {

class BindingWrapper;

using BindingCallback = std::function<void(const BindingEvent&)>;
// A bound listener; its identity is what unbindListener removes.
using BindingListener = std::shared_ptr<const BindingCallback>;

class IBinding {
public:
    virtual ~IBinding() = default;
    // Binds the listener and, when the current value is present, calls it at once.
    virtual BindingListener bindListener(BindingListener listener) = 0;
    virtual void unbindListener(const BindingListener& listener) = 0;
    // Assigns every announced number to the named property of the host (held weakly); returns the
    // listener doing it, for unbindListener.
    virtual BindingListener bindProperty(std::weak_ptr<platform::PropertyTarget> host, std::string property) = 0;
    // A chain link following the named bindable of this value.
    virtual std::shared_ptr<BindingWrapper> next(std::string property) = 0;
};

// An observable cell: each change of its value is announced to its listeners.
class Bindable : public IBinding {
public:
    explicit Bindable(Value value = {}) : value_(std::move(value)) {}
    Bindable(const Bindable&) = delete;
    Bindable& operator=(const Bindable&) = delete;

    BindingListener bindListener(BindingListener listener) override;
    BindingListener bindListener(BindingCallback callback) {
        return bindListener(std::make_shared<const BindingCallback>(std::move(callback)));
    }
    void unbindListener(const BindingListener& listener) override;
    BindingListener bindProperty(std::weak_ptr<platform::PropertyTarget> host, std::string property) override;
    std::shared_ptr<BindingWrapper> next(std::string property) override;

    const Value& getValue() const { return value_; }
    // Stores and announces a value that differs from the current one.
    void setValue(Value value);
    // Announces the current value, changed or not.
    void notify();

protected:
    // What an announcement carries: the value itself (a chain link answers its inner value).
    virtual Value announcedValue() const { return value_; }
    void updateLinks(const Value& outer);
    // Stores without announcing (lists changed in place announce on their own terms).
    Value& storedValue() { return value_; }

private:
    Value value_;
    std::vector<BindingListener> listeners_;
    std::vector<std::shared_ptr<BindingWrapper>> links_;
};

// A chain link: follows the bindable found under `property` of the outer value and re-announces
// whenever that inner bindable, or the outer value, changes.
class BindingWrapper : public Bindable, public std::enable_shared_from_this<BindingWrapper> {
public:
    explicit BindingWrapper(std::string property = {}) : property_(std::move(property)) {}
    ~BindingWrapper() override;

    const std::string& property() const { return property_; }
    std::shared_ptr<Bindable> inner() const { return inner_; }
    // Looks up the property on a new outer value; a failing lookup is ignored.
    void follow(const Value& outer);

protected:
    Value announcedValue() const override;

private:
    void innerChanged();

    std::string property_;
    std::shared_ptr<Bindable> inner_;
    BindingListener innerListener_;
};

}  // namespace gaming
