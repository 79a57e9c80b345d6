#pragma once

#include "gaming/components/IVisualContainer.hpp"

namespace gaming {

// A container whose children lie on a plane larger than itself, seen through a movable viewport.
class IViewMap : public virtual IVisualContainer {
public:
    virtual double mapWidth() const = 0;
    virtual double mapHeight() const = 0;
    virtual double viewPortX() const = 0;
    virtual double viewPortY() const = 0;
};

}  // namespace gaming
