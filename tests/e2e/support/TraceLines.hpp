#pragma once

// The lines of a text file the program wrote (a trace, a replay), in order; and the trace's lines
// of one event.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

inline std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The trace lines of that event, parsed, in order.
inline std::vector<nlohmann::json> traceEvents(const std::filesystem::path& trace, std::string_view event) {
    std::vector<nlohmann::json> out;
    for (const auto& line : linesOf(trace)) {
        auto parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_object() && parsed.value("event", "") == event) out.push_back(std::move(parsed));
    }
    return out;
}

}  // namespace e2e
