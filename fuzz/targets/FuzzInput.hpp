#pragma once

#include "platform/core/Log.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace waxmoor_fuzz {

// Parsers log every fault they find; thousands of runs a second need none of those lines.
inline void quietLogs() {
    static const bool quiet = [] {
        platform::setLogSink([](platform::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
}

inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline std::vector<unsigned char> bytes(const std::uint8_t* data, std::size_t size) {
    return std::vector<unsigned char>(data, data + size);
}

}  // namespace waxmoor_fuzz
