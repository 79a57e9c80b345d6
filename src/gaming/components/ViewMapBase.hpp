#pragma once

#include "gaming/components/IViewMap.hpp"
#include "gaming/components/Sprite.hpp"

#include <limits>

namespace gaming {

namespace Direction {
inline constexpr const char* VERTICAL = "vertical";
inline constexpr const char* HORIZONTAL = "horizontal";
}  // namespace Direction

// A sprite whose children are laid out on a plane seen through its viewport: moving the viewport
// lays every child out again at its new place.
class ViewMapBase : public Sprite, public IViewMap {
public:
    ViewMapBase();

    // A fixed value once set; until then the right and bottom edges of the content as recorded
    // after the last resize or insertion.
    double mapWidth() const override;
    void setMapWidth(double width) { mapWidth_ = width; }
    double mapHeight() const override;
    void setMapHeight(double height) { mapHeight_ = height; }

    // Rounded down.
    double viewPortX() const override { return std::floor(viewPortX_); }
    void setViewPortX(double x);
    double viewPortY() const override { return std::floor(viewPortY_); }
    void setViewPortY(double y);

    void setActualSize(double width, double height) override;
    void addElementAt(const std::shared_ptr<IVisualElement>& element, std::size_t index,
                      const Layouts& layouts = {}) override;

    // "viewPortX" and "viewPortY" besides the display object's own.
    double getProperty(std::string_view name) const override;
    void setProperty(std::string_view name, double value) override;

protected:
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

private:
    double mapWidth_ = NaN;
    double mapHeight_ = NaN;
    platform::Rectangle recordedBounds_;
    double viewPortX_ = 0;
    double viewPortY_ = 0;
};

}  // namespace gaming
