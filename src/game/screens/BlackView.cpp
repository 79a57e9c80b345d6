/*
 * Fills itself with one black quad that follows its size through percentage lengths.
 */
#include "game/screens/BlackView.hpp"

#include "gaming/components/Quad.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

namespace game {

BlackView::BlackView() {
    addElement(std::make_shared<gaming::Quad>(0), {gaming::$width(100).pct(), gaming::$height(100).pct()});
}

}  // namespace game
