/*
 * Turns a child's index into a fixed place, so child 1 lies 125 units down.
 */
#include "game/screens/MissionsTemplate.hpp"

#include "gaming/layouts/LayoutFunctions.hpp"

namespace game {

gaming::Layouts MissionsTemplate::getElementLayouts(std::size_t index) const {
    return {gaming::$y(TOP + static_cast<double>(index) * ROW_HEIGHT).rcpx(), gaming::$x(LEFT).rcpx()};
}

}  // namespace game
