#pragma once

#include "gaming/core/SingletonLocator.hpp"
#include "gaming/core/internal/gp_internal.hpp"

#include "platform/core/Runtime.hpp"
#include "platform/storage/LocalStore.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace gaming::test_support {

// A virtual-time runtime, fresh framework globals and singletons, and an empty record folder.
class FrameworkTest : public ::testing::Test {
protected:
    FrameworkTest() {
        SingletonLocator::clear();
        gp_internal::resetGlobals();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("waxmoor-gaming-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(dataDir_);
        platform::LocalStore::setCurrent(dataDir_);
    }
    ~FrameworkTest() override {
        SingletonLocator::clear();
        gp_internal::resetGlobals();
        std::filesystem::remove_all(dataDir_);
    }

    void setStage(double width, double height) { gp_internal::setStageSize(Point{width, height}); }
    void setDesign(double width, double height) { gp_internal::setDesignSize(Point{width, height}); }
    // Moves the time on by `ms` and runs one frame.
    void step(double ms) {
        rt.advanceVirtualTime(ms);
        rt.runFrame();
    }

    platform::Runtime rt{platform::RuntimeOptions{.virtualTime = true}};

private:
    std::filesystem::path dataDir_;
};

}  // namespace gaming::test_support
