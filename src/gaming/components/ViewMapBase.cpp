/*
 * Holds the viewport position and the extent of the map. A viewport change, by setter or by
 * property name, lays out the children again, while a resize or an insertion records the content's
 * bounds afresh.
 */
#include "gaming/components/ViewMapBase.hpp"

#include "gaming/components/MapLayoutContext.hpp"

#include <cmath>

namespace gaming {

ViewMapBase::ViewMapBase() { setLayoutContext(std::make_shared<MapLayoutContext>(*this)); }

// NaN marks a width that was not set. Content from x 100 that is 300 wide then gives 400, the
// right edge and not the content's own width.
double ViewMapBase::mapWidth() const { return std::isnan(mapWidth_) ? recordedBounds_.right() : mapWidth_; }
double ViewMapBase::mapHeight() const { return std::isnan(mapHeight_) ? recordedBounds_.bottom() : mapHeight_; }

void ViewMapBase::setViewPortX(double x) {
    viewPortX_ = x;
    layoutChildren();
}

void ViewMapBase::setViewPortY(double y) {
    viewPortY_ = y;
    layoutChildren();
}

void ViewMapBase::setActualSize(double width, double height) {
    Sprite::setActualSize(width, height);
    recordedBounds_ = contentBounds();
}

void ViewMapBase::addElementAt(const std::shared_ptr<IVisualElement>& element, std::size_t index,
                               const Layouts& layouts) {
    Sprite::addElementAt(element, index, layouts);
    recordedBounds_ = contentBounds();
}

// Gives the unrounded position, so an animation by name keeps its fractions: at 10.6 this returns
// 10.6 while viewPortX() returns 10.
double ViewMapBase::getProperty(std::string_view name) const {
    if (name == "viewPortX") return viewPortX_;
    if (name == "viewPortY") return viewPortY_;
    return Sprite::getProperty(name);
}

void ViewMapBase::setProperty(std::string_view name, double value) {
    if (name == "viewPortX")
        setViewPortX(value);
    else if (name == "viewPortY")
        setViewPortY(value);
    else
        Sprite::setProperty(name, value);
}

}  // namespace gaming
