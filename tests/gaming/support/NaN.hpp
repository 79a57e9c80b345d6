#pragma once

#include <limits>

namespace gaming::test_support {

// The layout's "not set" for a size or a position.
inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace gaming::test_support
