#pragma once

#include "gaming/layouts/BasicLayoutContext.hpp"

namespace gaming {

class ViewMapBase;

// Positions on a map's plane, moved against its viewport and rounded down; sizes as usual.
class MapLayoutContext : public BasicLayoutContext {
public:
    explicit MapLayoutContext(ViewMapBase& map, std::string hAlign = "center", std::string vAlign = "center");
    double getValueX(const ILayout& layout) const override;
    double getValueY(const ILayout& layout) const override;

private:
    ViewMapBase& map_;
};

}  // namespace gaming
