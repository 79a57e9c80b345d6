#pragma once

#include "platform/core/Runtime.hpp"

// Virtual time at a hundred frames a second: one frame, one step of 10 ms.
inline platform::RuntimeOptions tenMsFrames() {
    platform::RuntimeOptions options;
    options.virtualTime = true;
    options.frameRate = 100;
    return options;
}
