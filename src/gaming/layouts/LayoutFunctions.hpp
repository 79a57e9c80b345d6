#pragma once

#include "gaming/layouts/LayoutBase.hpp"

namespace gaming {

LayoutRecord $x(double value);
LayoutRecord $y(double value);
LayoutRecord $width(double value);
LayoutRecord $height(double value);
// Sets the width and keeps the element's aspect ratio as it stands when the record runs.
LayoutRecord $hRatio(double value);
LayoutRecord $right(double value);
LayoutRecord $bottom(double value);
LayoutRecord $pivotX(double value);
LayoutRecord $pivotY(double value);
LayoutRecord $hCenter(double value);
LayoutRecord $vCenter(double value);

// The same functions under a second name: one key with $x and $y.
inline constexpr LayoutFunc $left = &$x;
inline constexpr LayoutFunc $top = &$y;

}  // namespace gaming
