/*
 * Turns call arguments into the types a native method wants. Each reader asks at() for the
 * argument: null means use the fallback, a fitting value is returned and anything else ends in
 * wrongType, which throws with a message built by describe. Conversion happens only between
 * integers and reals, so a boolean is not taken as a number.
 */
#include "platform/extensions/ExtensionValue.hpp"

#include <cmath>
#include <sstream>

namespace platform {

std::string describe(const ExtensionValue& value) {
    struct Describer {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        // Streamed rather than passed to to_string, which would show 0.5 as 0.500000.
        std::string operator()(double d) const {
            std::ostringstream out;
            out << d;
            return out.str();
        }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    };
    return std::visit(Describer{}, value);
}

// An explicit none counts as missing: with none as the first argument, integer(0, 10) gives 10.
const ExtensionValue* ExtensionArgsReader::at(std::size_t index) const {
    if (index >= args_.size() || std::holds_alternative<std::monostate>(args_[index])) return nullptr;
    return &args_[index];
}

namespace {
[[noreturn]] void wrongType(std::size_t index, const char* wanted, const ExtensionValue& value) {
    // The message counts from 1, so index 0 is reported as argument 1.
    throw ExtensionArgumentError{"argument " + std::to_string(index + 1) + " must be " + wanted + ", not " +
                                 describe(value)};
}
}  // namespace

std::int64_t ExtensionArgsReader::integer(std::size_t index, std::int64_t fallback) const {
    const ExtensionValue* value = at(index);
    if (value == nullptr) return fallback;
    if (auto i = std::get_if<std::int64_t>(value)) return *i;
    // Whole reals pass, 3.0 as 3, while 2.5, NaN and infinities do not. Below 9e15 doubles still
    // hold whole numbers exactly and fit the cast.
    if (auto d = std::get_if<double>(value); d && std::isfinite(*d) && std::trunc(*d) == *d && std::abs(*d) < 9e15)
        return static_cast<std::int64_t>(*d);
    wrongType(index, "an integer", *value);
}

double ExtensionArgsReader::real(std::size_t index, double fallback) const {
    const ExtensionValue* value = at(index);
    if (value == nullptr) return fallback;
    // NaN and infinities fall through to wrongType.
    if (auto d = std::get_if<double>(value); d && std::isfinite(*d)) return *d;
    if (auto i = std::get_if<std::int64_t>(value)) return static_cast<double>(*i);
    wrongType(index, "a number", *value);
}

bool ExtensionArgsReader::boolean(std::size_t index, bool fallback) const {
    const ExtensionValue* value = at(index);
    if (value == nullptr) return fallback;
    if (auto b = std::get_if<bool>(value)) return *b;
    wrongType(index, "a boolean", *value);
}

std::string ExtensionArgsReader::text(std::size_t index, const std::string& fallback) const {
    const ExtensionValue* value = at(index);
    if (value == nullptr) return fallback;
    if (auto s = std::get_if<std::string>(value)) return *s;
    wrongType(index, "a text", *value);
}

}  // namespace platform
