#pragma once

// The lines of a text file the program wrote (a trace, a replay), in order.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace e2e {

inline std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace e2e
