#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace game_test {

// Runs the tests matching `filter` in a new process of this test program, with one environment
// variable set; returns its exit status (0 when every test there passed).
inline int runTestsInFreshProcess(const std::string& filter, const std::string& variable, const std::string& value) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string command =
        variable + "='" + value + "' '" + self.string() + "' --gtest_filter='" + filter + "' --gtest_brief=1";
    return std::system(command.c_str());
}

}  // namespace game_test
