#pragma once

#include "gaming/core/SingletonLocator.hpp"
#include "gaming/core/internal/gp_internal.hpp"

#include "platform/core/Runtime.hpp"
#include "platform/storage/LocalStore.hpp"

#include "support/TempFolder.hpp"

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
        platform::LocalStore::setCurrent(dataDir_.path());
    }
    ~FrameworkTest() override {
        SingletonLocator::clear();
        gp_internal::resetGlobals();
    }

    void setStage(double width, double height) { gp_internal::setStageSize(platform::Point{width, height}); }
    void setDesign(double width, double height) { gp_internal::setDesignSize(platform::Point{width, height}); }
    // Moves the time on by `ms` and runs one frame.
    void step(double ms) {
        rt.advanceVirtualTime(ms);
        rt.runFrame();
    }

    platform::Runtime rt{platform::RuntimeOptions{.virtualTime = true}};

private:
    waxmoor_test::TempFolder dataDir_{"gaming"};
};

}  // namespace gaming::test_support
