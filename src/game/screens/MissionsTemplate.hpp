#pragma once

#include "gaming/layouts/Template.hpp"

namespace game {

// Stacks the mission rows of the list: child i (the list's touch shield is child 0) sits 10
// design units from the left and 5 + 120 i from the top.
class MissionsTemplate : public gaming::Template {
public:
    static constexpr double ROW_HEIGHT = 120;
    static constexpr double TOP = 5;
    static constexpr double LEFT = 10;

    using Template::Template;

protected:
    gaming::Layouts getElementLayouts(std::size_t index) const override;
};

}  // namespace game
