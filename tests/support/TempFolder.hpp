#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <filesystem>
#include <string>

namespace waxmoor_test {

// An empty folder of the test's own in the system's temporary folder, removed with everything
// in it when the helper goes. The name holds the process id and a count, so that runs of the same
// tests side by side and two folders of one test stay apart, and the running test's name made
// safe for a file name (parameterised names hold "/").
class TempFolder {
public:
    explicit TempFolder(const std::string& purpose = "test") {
        static std::atomic<int> made{0};
        const std::string name = "waxmoor-" + purpose + "-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(++made) + runningTest();
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    // "-Suite-Name" of the running test, only letters, digits, "-" and "_"; empty outside a test.
    static std::string runningTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        if (info == nullptr) return {};
        std::string name = std::string("-") + info->test_suite_name() + "-" + info->name();
        std::replace_if(name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c) && c != '-'; }, '_');
        return name;
    }

    std::filesystem::path path_;
};

}  // namespace waxmoor_test
