#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

namespace gaming {

class Bindable;

// An object whose bindables can be followed by name (the chain links of Bindable::next).
class IBindableSource {
public:
    virtual ~IBindableSource() = default;
    // The bindable under the name, or none.
    virtual std::shared_ptr<Bindable> bindableProperty(std::string_view name) const = 0;
};

// The value of a bindable: none, a boolean, a number, a text, an object or a list. Objects and
// lists are shared and compared by identity.
class Value {
public:
    using List = std::vector<Value>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool value) : data_(value) {}
    Value(double value) : data_(value) {}
    template <class Number>
        requires(std::is_arithmetic_v<Number> && !std::is_same_v<Number, bool>)
    Value(Number value) : data_(static_cast<double>(value)) {}
    Value(std::string value) : data_(std::move(value)) {}
    Value(const char* value) : data_(std::string(value)) {}
    Value(List list) : data_(std::make_shared<const List>(std::move(list))) {}
    template <class T>
    Value(std::shared_ptr<T> object) {
        if (!object) return;
        ObjectRef ref{object, std::type_index(typeid(T)), nullptr};
        if constexpr (std::is_base_of_v<IBindableSource, T>) ref.source = object;
        data_ = std::move(ref);
    }

    bool isNone() const { return std::holds_alternative<std::monostate>(data_); }
    bool isBool() const { return std::holds_alternative<bool>(data_); }
    bool isNumber() const { return std::holds_alternative<double>(data_); }
    bool isText() const { return std::holds_alternative<std::string>(data_); }
    bool isObject() const { return std::holds_alternative<ObjectRef>(data_); }
    bool isList() const { return std::holds_alternative<ListRef>(data_); }

    // Each reader answers a neutral value (false, NaN, "", an empty list, none) for another kind.
    bool asBool() const { return isBool() && std::get<bool>(data_); }
    double asNumber() const { return isNumber() ? std::get<double>(data_) : std::nan(""); }
    const std::string& asText() const;
    const List& asList() const;
    // The object when it was stored as exactly this type.
    template <class T>
    std::shared_ptr<T> asObject() const {
        if (!isObject()) return nullptr;
        const auto& ref = std::get<ObjectRef>(data_);
        if (ref.type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(ref.object);
    }
    // The bindable under the name when the value is an object that offers bindables by name.
    std::shared_ptr<Bindable> bindableProperty(std::string_view name) const;

    // Not none, not false, not 0, not NaN, not the empty text; every object and list is present.
    bool present() const;
    // Unequal booleans, numbers or texts, different objects or lists, or a NaN on either side.
    bool differsFrom(const Value& other) const;
    bool operator==(const Value& other) const { return !differsFrom(other); }

private:
    struct ObjectRef {
        std::shared_ptr<void> object;
        std::type_index type;
        std::shared_ptr<IBindableSource> source;
    };
    using ListRef = std::shared_ptr<const List>;
    std::variant<std::monostate, bool, double, std::string, ObjectRef, ListRef> data_;
};

}  // namespace gaming
