/*
 * Reads, tests and compares the variant behind a value, which decides what a cell announces and
 * what a chain link can follow.
 */
#include "gaming/binding/Value.hpp"

namespace gaming {

const std::string& Value::asText() const {
    // Static because the caller gets a reference, which must outlive this call.
    static const std::string empty;
    return isText() ? std::get<std::string>(data_) : empty;
}

const Value::List& Value::asList() const {
    static const List empty;
    return isList() ? *std::get<ListRef>(data_) : empty;
}

std::shared_ptr<Bindable> Value::bindableProperty(std::string_view name) const {
    if (!isObject()) return nullptr;
    // Null when the object's stored type does not derive from IBindableSource.
    const auto& source = std::get<ObjectRef>(data_).source;
    return source ? source->bindableProperty(name) : nullptr;
}

bool Value::present() const {
    if (isNone()) return false;
    if (isBool()) return asBool();
    if (isNumber()) return asNumber() != 0 && !std::isnan(asNumber());
    if (isText()) return !asText().empty();
    return true;
}

bool Value::differsFrom(const Value& other) const {
    // Kinds are never converted: false and 0 differ, though neither is present.
    if (data_.index() != other.data_.index()) return true;
    // As a result, setting NaN on a cell that already holds NaN is announced again.
    if (isNumber()) return !(asNumber() == other.asNumber());  // NaN always differs
    if (isObject()) return std::get<ObjectRef>(data_).object != std::get<ObjectRef>(other.data_).object;
    if (isList()) return std::get<ListRef>(data_) != std::get<ListRef>(other.data_);
    if (isBool()) return asBool() != other.asBool();
    if (isText()) return asText() != other.asText();
    return false;  // both none
}

}  // namespace gaming
