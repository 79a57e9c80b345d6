#pragma once

namespace gaming {

// When a view state makes its screen and whether it keeps it.
struct CreationPolicy {
    // Made on first use, kept for the navigator's life.
    static constexpr const char* ONDEMAND = "ondemand";
    // Made anew every time it is asked for.
    static constexpr const char* NOCACHE = "nocache";
    // Made and kept as soon as the state is registered.
    static constexpr const char* INIT = "init";
};

}  // namespace gaming
