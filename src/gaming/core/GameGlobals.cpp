#include "gaming/core/GameGlobals.hpp"

#include <stdexcept>

namespace gaming {

GameGlobals::State& GameGlobals::state() {
    static State values;
    return values;
}

platform::Point GameGlobals::designSize() {
    if (!state().designSize) throw std::logic_error("Design size is not set.");
    return *state().designSize;
}

}  // namespace gaming
