/*
 * Builds the layout records and holds the rule each one applies. A layout function wraps its value
 * in a record type fixed by an order and a rule; during a pass the manager runs the records in
 * ascending order against one shared scratch target. Later rules therefore build on what earlier
 * ones wrote, and the element receives the result only after the last record.
 */
#include "gaming/layouts/LayoutFunctions.hpp"

#include "gaming/layouts/ILayoutContext.hpp"
#include "gaming/layouts/LayoutTarget.hpp"

namespace gaming {

namespace {

// One record kind: its order and its rule, as a function of (record, C, T, E).
using Rule = void (*)(const ILayout& record, const ILayoutContext& context, LayoutTarget& target,
                      const ILayoutContext& targetContext);

// Order and rule are template arguments, so each pairing is its own type and a record stores
// neither.
template <unsigned Order, Rule Apply>
class FunctionLayout final : public LayoutBase {
public:
    using LayoutBase::LayoutBase;
    void layout(const ILayoutContext& context, LayoutTarget& target, const ILayoutContext& targetContext) const override {
        Apply(*this, context, target, targetContext);
    }
    unsigned getOrder() const override { return Order; }
    // Holds only while every rule here leaves elements alone. LayoutManager relies on it to
    // measure lazily and to use the parent's context without holding on to it.
    bool onlyWritesTheTarget() const override { return true; }
};

template <unsigned Order, Rule Apply>
LayoutRecord make(double value, LayoutFunc func) {
    return LayoutRecord(std::make_shared<FunctionLayout<Order, Apply>>(value, func));
}

void applyX(const ILayout& r, const ILayoutContext& c, LayoutTarget& t, const ILayoutContext&) {
    t.setX(c.getValueX(r));
}
void applyY(const ILayout& r, const ILayoutContext& c, LayoutTarget& t, const ILayoutContext&) {
    t.setY(c.getValueY(r));
}
void applyWidth(const ILayout& r, const ILayoutContext& c, LayoutTarget& t, const ILayoutContext&) {
    t.setWidth(c.getValueWidth(r));
}
void applyHeight(const ILayout& r, const ILayoutContext& c, LayoutTarget& t, const ILayoutContext&) {
    t.setHeight(c.getValueHeight(r));
}
void applyHRatio(const ILayout& r, const ILayoutContext& c, LayoutTarget& t, const ILayoutContext&) {
    // The ratio must be read before the width is replaced: 200 x 100 set to a width of 300 gives
    // 0.5 * 300 = 150 for the height.
    const double ratio = t.height() / t.width();
    t.setWidth(c.getValueWidth(r));
    t.setHeight(ratio * t.width());
}
void applyRight(const ILayout& r, const ILayoutContext& c, LayoutTarget& t, const ILayoutContext&) {
    // If x was not written in this pass, the element is moved to the right margin; otherwise it is
    // stretched to reach it. In a context 800 wide with a margin of 20 px, a width of 100 gives x
    // = 680, while x = 50 gives a width of 730.
    if (!t.xChanged()) {
        t.setX(c.width() - c.getValueWidth(r) - t.width());
    } else {
        t.setWidth(c.width() - c.getValueX(r) - t.x());
    }
}
void applyBottom(const ILayout& r, const ILayoutContext& c, LayoutTarget& t, const ILayoutContext&) {
    // The same choice vertically: move when y is unwritten, stretch when it is set.
    if (!t.yChanged()) {
        t.setY(c.height() - c.getValueHeight(r) - t.height());
    } else {
        t.setHeight(c.height() - c.getValueY(r) - t.y());
    }
}
void applyPivotX(const ILayout& r, const ILayoutContext&, LayoutTarget& t, const ILayoutContext& e) {
    // Converted by the element's own context, not the parent's, so a percentage refers to the
    // element itself.
    t.setPivotX(e.getValueX(r));
}
void applyPivotY(const ILayout& r, const ILayoutContext&, LayoutTarget& t, const ILayoutContext& e) {
    t.setPivotY(e.getValueY(r));
}
void applyHCenter(const ILayout& r, const ILayoutContext& c, LayoutTarget& t, const ILayoutContext&) {
    // For 10 px in a context 800 wide, with a width of 100 and a pivot of 50: 10 + 350 + 50 = 410.
    t.setX(c.getValueX(r) + (c.width() - t.width()) / 2 + t.pivotX());
}
void applyVCenter(const ILayout& r, const ILayoutContext& c, LayoutTarget& t, const ILayoutContext&) {
    t.setY(c.getValueY(r) + (c.height() - t.height()) / 2 + t.pivotY());
}

}  // namespace

// Each function passes its own address as the key, by which addLayouts() replaces an earlier
// record of the same function.
LayoutRecord $x(double v) { return make<LayoutOrder::POSITION, applyX>(v, &$x); }
LayoutRecord $y(double v) { return make<LayoutOrder::POSITION, applyY>(v, &$y); }
LayoutRecord $width(double v) { return make<LayoutOrder::SIZE, applyWidth>(v, &$width); }
LayoutRecord $height(double v) { return make<LayoutOrder::SIZE, applyHeight>(v, &$height); }
// Shares its order with $width and $height, and the sort is stable, so it sees the sizes set by
// those added before it.
LayoutRecord $hRatio(double v) { return make<LayoutOrder::SIZE, applyHRatio>(v, &$hRatio); }
LayoutRecord $right(double v) { return make<LayoutOrder::SECOND_CONSTRAINS, applyRight>(v, &$right); }
LayoutRecord $bottom(double v) { return make<LayoutOrder::SECOND_CONSTRAINS, applyBottom>(v, &$bottom); }
LayoutRecord $pivotX(double v) { return make<LayoutOrder::PIVOTS, applyPivotX>(v, &$pivotX); }
LayoutRecord $pivotY(double v) { return make<LayoutOrder::PIVOTS, applyPivotY>(v, &$pivotY); }
LayoutRecord $hCenter(double v) { return make<LayoutOrder::THIRD_CONSTRAINS, applyHCenter>(v, &$hCenter); }
LayoutRecord $vCenter(double v) { return make<LayoutOrder::THIRD_CONSTRAINS, applyVCenter>(v, &$vCenter); }

}  // namespace gaming
