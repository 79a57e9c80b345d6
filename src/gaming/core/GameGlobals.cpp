/*
 * Holds the throwing path of designSize(), apart from the inlined getter.
 */
#include "gaming/core/GameGlobals.hpp"

#include <stdexcept>

namespace gaming {

void GameGlobals::throwDesignSizeUnset() { throw std::logic_error("Design size is not set."); }

}  // namespace gaming
