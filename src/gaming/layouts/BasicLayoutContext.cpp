/*
 * Turns layout records into pixels and pixels back into layout values. Positions and sizes take
 * the unit table along one axis: percentages use the host's length, inches the dpi, and the two
 * design units a factor computed from the stage and design sizes. Those inputs are fetched at each
 * call, so results follow a resized stage or host without any refresh.
 */
#include "gaming/layouts/BasicLayoutContext.hpp"

#include "gaming/components/IVisualElement.hpp"
#include "gaming/core/GameGlobals.hpp"
#include "gaming/layouts/LayoutUnits.hpp"
#include "gaming/utils/AlignUtil.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gaming {

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// While the stage size is unknown, NaN flows into "acpx" and "rcpx" results; the other units do
// not use the stage.
platform::Point stageOrNaN() { return GameGlobals::stageSize().value_or(platform::Point{NaN, NaN}); }
}  // namespace

BasicLayoutContext::BasicLayoutContext(IVisualElement* host, std::string hAlign, std::string vAlign)
    : host_(host), hAlign_(std::move(hAlign)), vAlign_(std::move(vAlign)) {}

// Without a host the length is NaN, and so is a "pct" value based on it.
double BasicLayoutContext::width() const { return host_ ? host_->width() : NaN; }
double BasicLayoutContext::height() const { return host_ ? host_->height() : NaN; }

double BasicLayoutContext::designScaleFactor() const {
    const platform::Point stage = stageOrNaN();
    const platform::Point design = GameGlobals::designSize();
    // The larger ratio makes the design cover the stage: a 1000 x 600 stage over a 500 x 400
    // design gives max(2, 1.5) = 2, so the scaled design is 1000 x 800.
    return std::max(stage.x / design.x, stage.y / design.y);
}

double BasicLayoutContext::getTextureShiftX(double width) const {
    return AlignUtil::alignHorizontal(width, stageOrNaN().x, hAlign());
}

double BasicLayoutContext::getTextureShiftY(double height) const {
    return AlignUtil::alignVertical(height, stageOrNaN().y, vAlign());
}

double BasicLayoutContext::shift(Axis axis, double f) const {
    const platform::Point design = GameGlobals::designSize();
    return axis == Axis::X ? getTextureShiftX(design.x * f) : getTextureShiftY(design.y * f);
}

double BasicLayoutContext::position(const ILayout& layout, Axis axis) const {
    const double v = layout.value();
    switch (layout.unit()) {
        // 25 on a host 400 long gives 100.
        case LayoutUnit::Pct: return v * hostLength(axis) / 100;
        case LayoutUnit::Inch: return v * GameGlobals::dpi();
        case LayoutUnit::Acpx: {
            const double f = designScaleFactor();
            // The shift is taken off after scaling; toLayoutValue() adds it back before dividing,
            // so the two must change together.
            return f * v - shift(axis, f);
        }
        case LayoutUnit::Rcpx: return designScaleFactor() * v;
        case LayoutUnit::Px: break;
    }
    return v;
}

double BasicLayoutContext::size(const ILayout& layout, Axis axis) const {
    const LayoutUnit unit = layout.unit();
    // A size has no origin, so "acpx" skips the alignment shift that position() applies. With a
    // factor of 1.5, a width of 191 becomes 286.5 and is floored to 286.
    if (unit == LayoutUnit::Acpx || unit == LayoutUnit::Rcpx) return std::floor(designScaleFactor() * layout.value());
    return std::floor(axis == Axis::X ? getValueXInternal(layout) : getValueYInternal(layout));
}

double BasicLayoutContext::getValueXInternal(const ILayout& layout) const { return position(layout, Axis::X); }
double BasicLayoutContext::getValueYInternal(const ILayout& layout) const { return position(layout, Axis::Y); }
double BasicLayoutContext::getValueWidth(const ILayout& layout) const { return size(layout, Axis::X); }
double BasicLayoutContext::getValueHeight(const ILayout& layout) const { return size(layout, Axis::Y); }

// The inverse of position(), not of size(): the fraction lost to rounding down is not recovered.
double BasicLayoutContext::toLayoutValue(double value, const std::string& units, Axis axis) const {
    switch (unitOf(units)) {
        case LayoutUnit::Pct: return value / (hostLength(axis) / 100);
        case LayoutUnit::Inch: return value / GameGlobals::dpi();
        case LayoutUnit::Acpx: {
            const double f = designScaleFactor();
            return (value + shift(axis, f)) / f;
        }
        case LayoutUnit::Rcpx: return value / designScaleFactor();
        case LayoutUnit::Px: break;
    }
    return value;
}

double BasicLayoutContext::toLayoutValueX(double value, const std::string& units) const {
    return toLayoutValue(value, units, Axis::X);
}

double BasicLayoutContext::toLayoutValueY(double value, const std::string& units) const {
    return toLayoutValue(value, units, Axis::Y);
}

}  // namespace gaming
