#pragma once

// A trace session for the test's own span, read back as JSON lines.

#include "platform/trace/Trace.hpp"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace game_test {

class TraceRecorder {
public:
    // Every line written so far.
    std::vector<nlohmann::json> lines() const {
        std::vector<nlohmann::json> out;
        std::istringstream in(out_.str());
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // The lines of that event, without "ms" and "frame".
    std::vector<nlohmann::json> events(std::string_view event) const {
        std::vector<nlohmann::json> out;
        for (nlohmann::json line : lines()) {
            if (line.value("event", "") != event) continue;
            line.erase("ms");
            line.erase("frame");
            out.push_back(std::move(line));
        }
        return out;
    }
    // The events named, in the order they came, by name.
    std::vector<std::string> sequence(const std::vector<std::string>& of) const {
        std::vector<std::string> out;
        for (const auto& line : lines()) {
            const std::string event = line.value("event", "");
            for (const auto& wanted : of)
                if (event == wanted) out.push_back(event);
        }
        return out;
    }

private:
    std::ostringstream out_;
    platform::TraceSession session_{out_};
};

}  // namespace game_test
