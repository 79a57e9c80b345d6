#pragma once

#include <optional>
#include <string>

namespace platform::formats {

// A reader's way out: the reason goes to the caller when it asked for one, and nothing is read.
inline std::nullopt_t refuse(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return std::nullopt;
}

}  // namespace platform::formats
