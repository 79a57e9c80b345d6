#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// What goes into and comes out of a native extension call: nothing, a boolean, an integer, a real
// or a text.
using ExtensionValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;
using ExtensionArgs = std::vector<ExtensionValue>;

std::string describe(const ExtensionValue& value);

// Reads the arguments of one call; a missing argument gives the default, one of the wrong type
// throws ExtensionArgumentError (the context turns it into a log line).
class ExtensionArgsReader {
public:
    explicit ExtensionArgsReader(const ExtensionArgs& args) : args_(args) {}
    std::int64_t integer(std::size_t index, std::int64_t fallback = 0) const;
    double real(std::size_t index, double fallback = 0) const;
    bool boolean(std::size_t index, bool fallback = false) const;
    std::string text(std::size_t index, const std::string& fallback = {}) const;

private:
    const ExtensionValue* at(std::size_t index) const;
    const ExtensionArgs& args_;
};

struct ExtensionArgumentError {
    std::string message;
};

}  // namespace platform
