#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The Penner easing curves by name: "linear", "easeIn", "easeOut", "easeInOut", "easeOutIn", and
// the Back, Elastic and Bounce families as "easeInBack", "easeOutBack", "easeInOutBack",
// "easeOutInBack" (likewise Elastic, Bounce). Ratio 0 maps to 0 and 1 to 1.
using EasingFunction = double (*)(double ratio);

// Unknown names fall back to linear, with one log line per name.
EasingFunction easingByName(std::string_view name);
bool isEasingName(std::string_view name);
std::vector<std::string> easingNames();

}  // namespace platform
