/*
 * Shifts the positions computed by the basic context by the map's viewport.
 */
#include "gaming/components/MapLayoutContext.hpp"

#include "gaming/components/ViewMapBase.hpp"

#include <cmath>

namespace gaming {

MapLayoutContext::MapLayoutContext(ViewMapBase& map, std::string hAlign, std::string vAlign)
    : BasicLayoutContext(&map, std::move(hAlign), std::move(vAlign)), map_(map) {}

double MapLayoutContext::getValueX(const ILayout& layout) const {
    // Rounding follows the subtraction: a value of 100.5 with the viewport at 30 gives floor(70.5)
    // = 70.
    return std::floor(getValueXInternal(layout) - map_.viewPortX());
}

double MapLayoutContext::getValueY(const ILayout& layout) const {
    return std::floor(getValueYInternal(layout) - map_.viewPortY());
}

}  // namespace gaming
