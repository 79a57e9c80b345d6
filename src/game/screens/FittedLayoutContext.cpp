/*
 * Converts design lengths and points to stage pixels with its own fitted scale, then hands the
 * pixel value to the wrapped context. The four getters share one path, through(), and differ only
 * in the conversion and the axis they pass. Records in other units reach the wrapped context
 * untouched.
 */
#include "game/screens/FittedLayoutContext.hpp"

#include "gaming/core/GameGlobals.hpp"
#include "gaming/layouts/LayoutBase.hpp"
#include "gaming/utils/AlignUtil.hpp"

#include <algorithm>
#include <limits>

namespace game {

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
}

FittedLayoutContext::FittedLayoutContext(std::shared_ptr<gaming::ILayoutContext> wrapped)
    : wrapped_(std::move(wrapped)) {}

double FittedLayoutContext::scaleFactor() {
    // An unknown stage size becomes NaN, which makes the scale NaN too instead of a plausible
    // wrong number.
    const auto stage = gaming::GameGlobals::stageSize().value_or(platform::Point{NaN, NaN});
    const auto design = gaming::GameGlobals::designSize();
    // A 640 x 960 design on a 1280 x 960 stage gives min(2, 1) = 1.
    return std::min(stage.x / design.x, stage.y / design.y);
}

std::optional<double> FittedLayoutContext::inPixels(const gaming::ILayout& layout, Axis axis) const {
    const gaming::LayoutUnit unit = layout.unit();
    if (unit != gaming::LayoutUnit::Rcpx && unit != gaming::LayoutUnit::Acpx) return std::nullopt;
    const double f = scaleFactor();
    double pixels = f * layout.value();
    // A point is also shifted by the alignment of the scaled canvas within the stage; a length is
    // only scaled.
    if (unit == gaming::LayoutUnit::Acpx) {
        const auto stage = gaming::GameGlobals::stageSize().value_or(platform::Point{NaN, NaN});
        const auto design = gaming::GameGlobals::designSize();
        pixels -= axis == Axis::X ? gaming::AlignUtil::alignHorizontal(design.x * f, stage.x, hAlign())
                                  : gaming::AlignUtil::alignVertical(design.y * f, stage.y, vAlign());
    }
    return pixels;
}

double FittedLayoutContext::through(Conversion conversion, const gaming::ILayout& layout, Axis axis) const {
    const std::optional<double> pixels = inPixels(layout, axis);
    if (!pixels) return (*wrapped_.*conversion)(layout);
    // The new record keeps the original's function beside the pixel value, and the caller's record
    // stays unchanged.
    const gaming::LayoutBase inPixelUnits(*pixels, layout.getGlobalFunc());
    return (*wrapped_.*conversion)(inPixelUnits);
}

double FittedLayoutContext::getValueX(const gaming::ILayout& layout) const {
    return through(&ILayoutContext::getValueX, layout, Axis::X);
}
double FittedLayoutContext::getValueY(const gaming::ILayout& layout) const {
    return through(&ILayoutContext::getValueY, layout, Axis::Y);
}
double FittedLayoutContext::getValueWidth(const gaming::ILayout& layout) const {
    return through(&ILayoutContext::getValueWidth, layout, Axis::X);
}
double FittedLayoutContext::getValueHeight(const gaming::ILayout& layout) const {
    return through(&ILayoutContext::getValueHeight, layout, Axis::Y);
}

}  // namespace game
