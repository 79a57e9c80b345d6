/*
 * Checks how layout records turn values with units into the position, size and pivot of an
 * element. Adding an element to a parent box runs a pass: the element's records are applied in
 * their fixed order, converted by a layout context that knows the parent and its alignment, and
 * the results are written to the element. The stage, design size and dpi are global, so they have
 * to be set before the pass that uses them. The later tests cover how records are stored and
 * replaced, and what a pass does when a record interferes with it.
 */
#include "gaming/support/NaN.hpp"
#include "gaming/layouts/BasicLayoutContext.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"
#include "gaming/utils/AlignUtil.hpp"

#include "support/FrameworkTest.hpp"
#include "support/TestBox.hpp"

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

using namespace gaming;
using gaming::test_support::TestBox;

namespace {

using gaming::test_support::NaN;
constexpr double EPS = 1e-9;

class LayoutTest : public test_support::FrameworkTest {
protected:
    // Tests start with the design size set but choose the stage themselves, because the scale f
    // depends on both. f is the larger of the two stage to design ratios: 540 x 960 gives max(540
    // / 768, 960 / 1360) = 0.7059, and 384 x 512 gives max(0.5, 0.3765) = 0.5.
    LayoutTest() { setDesign(768, 1360); }

    std::shared_ptr<TestBox> parent(double width, double height, const char* hAlign = "center",
                                    const char* vAlign = "center") {
        auto box = std::make_shared<TestBox>(width, height);
        // The box owns its context, and the context is given a plain pointer back. A shared
        // pointer in that direction would form a cycle.
        box->setLayoutContext(std::make_shared<BasicLayoutContext>(box.get(), hAlign, vAlign));
        return box;
    }
};

struct WorkedCase {
    const char* name;
    platform::Point stage;
    double dpi;
    const char* hAlign;
    const char* vAlign;
    platform::Point parentSize;
    platform::Point natural;  // the child's own size
    Layouts layouts;
    double x, y, width, height;  // NaN: not checked
};

// Sizes are rounded down after conversion: 191 rcpx is 134.8 and becomes 134. With acpx, a
// position is also moved by the part of the scaled design that overhangs the stage. At 384 x 512
// the design is 680 high, so the overhang is 168: centred moves y by -84, bottom by -168 and top
// by 0. A right margin alone is rounded, 28.2 to 28, but stretching between left and right uses
// the exact margin.
TEST_F(LayoutTest, WorkedNumbersOfTheUnits) {
    const double f540 = 960.0 / 1360.0;
    const std::vector<WorkedCase> cases{
        {"rcpx width", {540, 960}, 160, "center", "center", {540, 960}, {0, 0}, {$width(191).rcpx()}, NaN, NaN, 134, NaN},
        {"acpx x at 0", {540, 960}, 160, "center", "center", {540, 960}, {0, 0}, {$x(0).acpx()}, -(768 * f540 - 540) / 2, NaN, NaN, NaN},
        {"acpx x at 423", {540, 960}, 160, "center", "center", {540, 960}, {0, 0}, {$x(423).acpx()}, 297.52941176470586, NaN, NaN, NaN},
        {"right anchors with the rounded margin", {540, 960}, 160, "center", "center", {540, 960}, {100, 10}, {$right(40).rcpx()}, 540 - 28 - 100, NaN, 100, NaN},
        {"left with right stretches to the exact margin", {540, 960}, 160, "center", "center", {540, 960}, {100, 10}, {$left(0), $right(40).rcpx()}, 0, NaN, 540 - 40 * f540, NaN},
        {"acpx y centred", {384, 512}, 160, "center", "center", {384, 512}, {0, 0}, {$y(0).acpx()}, NaN, -84, NaN, NaN},
        {"acpx y at the bottom edge", {384, 512}, 160, "center", "bottom", {384, 512}, {0, 0}, {$y(1360).acpx()}, NaN, 512, NaN, NaN},
        {"acpx y top-aligned", {384, 512}, 160, "center", "top", {384, 512}, {0, 0}, {$y(1360).acpx()}, NaN, 680, NaN, NaN},
        {"inch at 320 dpi", {540, 960}, 320, "center", "center", {540, 960}, {0, 0}, {$width(0.3).inch()}, NaN, NaN, 96, NaN},
        {"inch at 240 dpi", {540, 960}, 240, "center", "center", {540, 960}, {0, 0}, {$width(0.3).inch()}, NaN, NaN, 72, NaN},
        {"pct of the parent", {540, 960}, 160, "center", "center", {720, 400}, {0, 0}, {$width(50).pct(), $x(50).pct(), $height(10.5).pct()}, 360, NaN, 360, 42},
        {"hRatio keeps the aspect", {540, 960}, 160, "center", "center", {720, 400}, {333, 331.613}, {$hRatio(50).pct()}, NaN, NaN, 360, 360 * 331.613 / 333},
        {"px by default", {540, 960}, 160, "center", "center", {540, 960}, {100, 60}, {$vCenter(-40)}, NaN, -40 + (960 - 60) / 2.0, NaN, NaN},
        {"px sizes round down", {540, 960}, 160, "center", "center", {540, 960}, {0, 0}, {$width(10.9), $x(10.9)}, 10.9, NaN, 10, NaN},
        {"unknown units convert as px", {540, 960}, 160, "center", "center", {540, 960}, {0, 0}, {$width(12.5).withUnits("furlong")}, NaN, NaN, 12, NaN},
    };
    for (const auto& c : cases) {
        // Stage and dpi come first because addElement lays the child out at once with the values
        // then in force.
        setStage(c.stage.x, c.stage.y);
        gp_internal::setDpi(c.dpi);
        auto box = parent(c.parentSize.x, c.parentSize.y, c.hAlign, c.vAlign);
        auto child = std::make_shared<TestBox>(c.natural.x, c.natural.y);
        box->addElement(child, c.layouts);
        const auto check = [&](double actual, double expected, const char* what) {
            // NaN compares unequal to everything, itself included, so an unchecked field has to be
            // recognised with isnan.
            if (!std::isnan(expected)) {
                EXPECT_NEAR(actual, expected, EPS) << c.name << ": " << what;
            }
        };
        check(child->x(), c.x, "x");
        check(child->y(), c.y, "y");
        check(child->width(), c.width, "width");
        check(child->height(), c.height, "height");
    }
}

TEST_F(LayoutTest, CentringAddsThePivotAndPctPivotsUseTheSizeBeforeThePass) {
    setStage(540, 960);
    auto box = parent(500, 300);
    auto child = std::make_shared<TestBox>(100, 50);
    // The new width of 200 is used for centring but not for the pivot. The pivot is 50% of the old
    // 100, and x becomes (500 - 200) / 2 + 50 = 200.
    box->addElement(child, {$width(200), $pivotX(50).pct(), $pivotY(50).pct(), $hCenter(0), $vCenter(0)});
    EXPECT_EQ(child->pivotX(), 50);  // half of the 100 it had when the pass began
    EXPECT_EQ(child->pivotY(), 25);
    EXPECT_EQ(child->x(), (500 - 200) / 2.0 + 50);
    EXPECT_EQ(child->y(), (300 - 50) / 2.0 + 25);
}

TEST_F(LayoutTest, BottomStretchesFromASetTopAndAnchorsOtherwise) {
    setStage(540, 960);
    auto box = parent(500, 300);
    auto stretched = std::make_shared<TestBox>(10, 10);
    // With the top fixed at 20, the bottom margin sets the height: 300 - 30 - 20 = 250. In the
    // second box no top is set, so the height stays 40 and y becomes 230.
    box->addElement(stretched, {$top(20), $bottom(30)});
    EXPECT_EQ(stretched->y(), 20);
    EXPECT_EQ(stretched->height(), 300 - 30 - 20);
    auto anchored = std::make_shared<TestBox>(10, 40);
    box->addElement(anchored, {$bottom(30)});
    EXPECT_EQ(anchored->y(), 300 - 30 - 40);
    EXPECT_EQ(anchored->height(), 40);
}

TEST_F(LayoutTest, ScaledUnitsNeedTheDesignSize) {
    // Clears the design size that the fixture constructor has set. Without this the conversion
    // below would succeed.
    gp_internal::resetGlobals();
    setStage(540, 960);
    auto box = parent(500, 300);
    auto child = std::make_shared<TestBox>();
    EXPECT_THROW(box->addElement(child, {$x(5).rcpx()}), std::logic_error);
}

TEST_F(LayoutTest, InverseConversionReturnsTheValue) {
    setStage(540, 960);
    gp_internal::setDpi(320);
    // Right alignment gives acpx a horizontal shift at this stage, 768 * f - 540 = 2.1, so the
    // inverse has to add it back. Vertically the scaled design fits the 960 exactly and the shift
    // is 0.
    auto box = parent(720, 400, "right", "bottom");
    const auto& context = static_cast<const BasicLayoutContext&>(*box->layoutContext());
    for (const char* units : {"px", "pct", "inch", "acpx", "rcpx", "other"}) {
        // Positions are not rounded, which is why the original value can be recovered. A size
        // conversion would lose the fraction.
        const double x = context.getValueX(*$x(123.5).withUnits(units));
        const double y = context.getValueY(*$y(77.25).withUnits(units));
        EXPECT_NEAR(context.toLayoutValueX(x, units), 123.5, 1e-9) << units;
        EXPECT_NEAR(context.toLayoutValueY(y, units), 77.25, 1e-9) << units;
    }
}

// A context that shifts positions, as a scrolling map does: sizes must not follow the shift.
class ShiftedContext : public BasicLayoutContext {
public:
    using BasicLayoutContext::BasicLayoutContext;
    // Calls the internal conversion, since calling getValueX here would recurse without end. Half
    // of 500 is 250, so x becomes 150, while the width stays 250 and so does not pass through this
    // override.
    double getValueX(const ILayout& layout) const override { return getValueXInternal(layout) - 100; }
};

TEST_F(LayoutTest, ASubclassShiftingPositionsLeavesSizesAlone) {
    setStage(540, 960);
    auto box = std::make_shared<TestBox>(500, 300);
    box->setLayoutContext(std::make_shared<ShiftedContext>(box.get()));
    auto child = std::make_shared<TestBox>();
    box->addElement(child, {$x(50).pct(), $width(50).pct()});
    EXPECT_EQ(child->x(), 150);
    EXPECT_EQ(child->width(), 250);
}

struct AlignCase {
    double value, length;
    const char* align;
    double horizontal, vertical;
};

// Value is the scaled design length and length is the stage. The overhang of 4 is split for
// "center", taken whole for "right" or "bottom" and ignored for "left" or "top". A word that does
// not belong to the axis gives the value back unchanged, so "top" yields 544 horizontally.
TEST(AlignUtilTest, Alignments) {
    const std::vector<AlignCase> cases{
        {544, 540, "center", 2, 2}, {544, 540, "right", 4, 544},  {544, 540, "left", 0, 544},
        {544, 540, "top", 544, 0},  {544, 540, "bottom", 544, 4}, {544, 540, "middle", 544, 544},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AlignUtil::alignHorizontal(c.value, c.length, c.align), c.horizontal) << c.align;
        EXPECT_EQ(AlignUtil::alignVertical(c.value, c.length, c.align), c.vertical) << c.align;
    }
}

class LayoutManagerTest : public LayoutTest {
protected:
    // The stage equals the design here, so f is 1 until a test sets another stage.
    LayoutManagerTest() { setStage(768, 1360); }
    // Reduces records to the functions that made them, so that a test can compare kind and order
    // without looking at values.
    static std::vector<LayoutFunc> functions(const Layouts& layouts) {
        std::vector<LayoutFunc> out;
        for (const auto& record : layouts) out.push_back(record->getGlobalFunc());
        return out;
    }
};

TEST_F(LayoutManagerTest, OneRecordPerFunctionSortedByOrder) {
    TestBox element;
    element.addLayout({$hCenter(0), $width(10), $x(5)});
    // The records were added as hCenter, width, x but come back in pass order. Centring has to
    // follow the width because it uses it.
    EXPECT_EQ(functions(element.getLayouts()), (std::vector<LayoutFunc>{&$x, &$width, &$hCenter}));
    // A second record of the same function replaces the first, so the count stays at 3.
    element.addLayout({$width(20)});
    ASSERT_EQ(element.getLayouts().size(), 3u);
    EXPECT_EQ(element.getLayout(&$width)->value(), 20);
}

TEST_F(LayoutManagerTest, LeftAndXAreOneKey) {
    TestBox element;
    element.addLayout({$left(10)});
    element.addLayout({$x(20)});
    ASSERT_EQ(element.getLayouts().size(), 1u);
    EXPECT_EQ(element.getLayout($left)->value(), 20);
    element.addLayout({$top(3), $y(4)});
    EXPECT_EQ(element.getLayout($top)->value(), 4);
    // Removing by $left also takes away the record last written through $x, since both share one
    // key.
    element.removeLayout($left);
    EXPECT_EQ(element.getLayout(&$x), nullptr);
}

TEST_F(LayoutManagerTest, GetLayoutsIsACopy) {
    TestBox element;
    element.addLayout({$x(1)});
    auto copy = element.getLayouts();
    copy.clear();
    EXPECT_EQ(element.getLayouts().size(), 1u);
}

TEST_F(LayoutManagerTest, SetLayoutValueKeepsTheUnitsOfAnExistingRecord) {
    auto box = parent(768, 1360);
    auto child = std::make_shared<TestBox>();
    box->addElement(child, {$y(5).rcpx()});
    setStage(384, 680);  // f = 0.5
    // The "pct" given here is ignored because a record already exists. Its rcpx unit stays, and
    // 120 * 0.5 gives 60.
    child->setLayoutValue(&$y, 120, "pct");
    EXPECT_EQ(child->getLayout(&$y)->getUnits(), "rcpx");
    EXPECT_EQ(child->y(), 60);  // laid out again at once
}

TEST_F(LayoutManagerTest, SetLayoutValueAddsARecordInTheGivenUnits) {
    setStage(384, 680);
    TestBox orphan;
    orphan.setLayoutValue(&$y, 120, "rcpx");
    EXPECT_EQ(orphan.getLayout(&$y)->getUnits(), "rcpx");
    EXPECT_EQ(orphan.y(), 0);  // no parent: not laid out

    auto box = parent(384, 680);
    auto child = std::make_shared<TestBox>();
    box->addElement(child);
    child->setLayoutValue(&$y, 120, "rcpx");
    EXPECT_EQ(child->y(), 60);
    child->setLayoutValue(&$width, 33);
    EXPECT_EQ(child->getLayout(&$width)->getUnits(), "px");
    EXPECT_EQ(child->width(), 33);
}

TEST_F(LayoutManagerTest, RotationIsZeroDuringThePassAndKeptAfterwards) {
    auto box = parent(768, 1360);
    auto child = std::make_shared<TestBox>(10, 20);
    // A rotated element would report different bounds, so the pass works on it at rotation 0 and
    // puts the angle back at the end.
    child->setRotation(M_PI / 2);
    box->addElement(child, {$width(50)});
    EXPECT_TRUE(child->sizeSeenUnrotated);
    EXPECT_DOUBLE_EQ(child->rotation(), M_PI / 2);
    EXPECT_EQ(child->width(), 50);
}

TEST_F(LayoutManagerTest, APassThatWritesOnlyXLeavesTheRestAlone) {
    auto box = parent(768, 1360);
    auto child = std::make_shared<TestBox>(10, 20);
    box->addElement(child, {$x(7)});
    EXPECT_EQ(child->lastPosition.a, 7);
    // NaN marks a value that no record wrote, so the element keeps its own y, size and pivots.
    EXPECT_TRUE(std::isnan(child->lastPosition.b));
    EXPECT_TRUE(std::isnan(child->lastSize.a) && std::isnan(child->lastSize.b));
    EXPECT_TRUE(std::isnan(child->lastPivots.a) && std::isnan(child->lastPivots.b));
    EXPECT_EQ(child->y(), 0);
    EXPECT_EQ(child->width(), 10);
}

TEST_F(LayoutManagerTest, AnElementWithoutParentIsNotLaidOut) {
    TestBox element;
    element.addLayout({$x(7)});
    element.layout();
    EXPECT_EQ(element.x(), 0);
}

TEST_F(LayoutManagerTest, AContainerPassCascadesToItsChildren) {
    auto root = parent(768, 1360);
    auto middle = std::make_shared<TestBox>();
    auto leaf = std::make_shared<TestBox>();
    middle->addElement(leaf, {$width(50).pct()});
    EXPECT_EQ(leaf->width(), 0);  // laid out against the unsized container
    // Giving the middle box a width of 400 lays out its children again, and the leaf's 50% becomes
    // 200. The leaf's first pass had only a width of 0 to work with.
    root->addElement(middle, {$width(400)});
    EXPECT_EQ(leaf->width(), 200);
}

TEST(LayoutElementTest, DirectPlacementIsForbidden) {
    TestBox element;
    const std::vector<std::function<void()>> writes{
        [&] { element.setX(1); },      [&] { element.setY(1); },      [&] { element.setWidth(1); },
        [&] { element.setHeight(1); }, [&] { element.setPivotX(1); }, [&] { element.setPivotY(1); },
    };
    for (const auto& write : writes) {
        try {
            write();
            // ADD_FAILURE() does not return, so the remaining setters are still tried after one
            // has failed.
            ADD_FAILURE() << "a direct write was accepted";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), "Forbidden, use layouts");
        }
    }
}

// A record, first in a pass, that does something behind the pass's back when applied.
struct MeddlingRecord : ILayout {
    std::function<void()> meddle;
    explicit MeddlingRecord(std::function<void()> action) : meddle(std::move(action)) {}
    // Ignores the target it is given. What meddle does reaches the element directly and not
    // through the values the pass is collecting.
    void layout(const ILayoutContext&, LayoutTarget&, const ILayoutContext&) const override { meddle(); }
    unsigned getOrder() const override { return 0; }
    double value() const override { return 0; }
    void setValue(double) override {}
    const std::string& getUnits() const override { return units; }
    // A null key matches none of the layout functions, so removing or setting $width or $height
    // leaves this record in the list.
    LayoutFunc getGlobalFunc() const override { return nullptr; }
    std::string units = "px";
};

}  // namespace

TEST_F(LayoutManagerTest, APassKeepsTheRecordsItStartedWith) {
    auto box = parent(768, 1360);
    auto child = std::make_shared<TestBox>(10, 20);
    // Takes the width record away while the pass runs.
    auto remover = std::make_shared<MeddlingRecord>([&child] { child->removeLayout(&$width); });
    child->addLayout({$width(50)});
    // The pass works on the list as it stood at the start, so the width of 50 is still applied
    // after its record is gone. Only the remover is left afterwards.
    box->addElement(child, {remover});
    EXPECT_EQ(child->width(), 50);
    EXPECT_EQ(child->getLayout(&$width), nullptr);
    EXPECT_EQ(child->getLayouts().size(), 1u);
}

TEST_F(LayoutManagerTest, APassLaidOutAgainFromWithinKeepsItsRecordsPastTheInnerPass) {
    auto box = parent(768, 1360);
    auto child = std::make_shared<TestBox>(10, 20);
    bool meddled = false;
    // The first time: takes the width record away and lays the element out again at once.
    auto relayout = std::make_shared<MeddlingRecord>([&] {
        // Returns the old flag and sets it in one step. The inner pass runs this same record
        // again, and without the guard it would start passes without end.
        if (std::exchange(meddled, true)) return;
        child->removeLayout(&$width);
        child->layout();
    });
    child->addLayout({$width(50), $height(30)});
    box->addElement(child, {relayout});
    // The outer pass still applies both of the records it began with.
    EXPECT_EQ(child->width(), 50);
    EXPECT_EQ(child->height(), 30);
    EXPECT_EQ(child->getLayout(&$width), nullptr);
    // Once every pass has ended, the next one reads the list as it is now.
    child->setLayoutValue(&$height, 40);
    // No width record exists any more, so 50 is simply what the earlier pass left behind. The two
    // records left are the meddling one and the height.
    EXPECT_EQ(child->width(), 50);
    EXPECT_EQ(child->height(), 40);
    EXPECT_EQ(child->getLayouts().size(), 2u);
}

// A box that counts how often a pass measures it.
struct CountedBox : TestBox {
    using TestBox::TestBox;
    ElementSize size() const override {
        // The counter is mutable because size() is const.
        ++measures;
        return TestBox::size();
    }
    mutable int measures = 0;
};

TEST_F(LayoutManagerTest, APassMeasuresTheElementOnlyWhenARecordReadsItsSizeAndThenOnce) {
    struct Case {
        const char* what;
        Layouts records;
        int measures;
        double pivotX;  // what a 100 × 50 box shows after the pass
    };
    // A size is measured at most once and shared: two pct pivots cost one reading. They use the
    // old width of 100 and give 50, although the records set 300. Centring along a width that the
    // pass wrote itself needs no reading at all.
    const std::vector<Case> cases{
        {"position and size only", {$x(10), $y(20), $width(300), $height(40)}, 0, 0},
        {"pct pivots, after a new width", {$width(300), $pivotX(50).pct(), $pivotY(50).pct()}, 1, 50},
        {"a ratio reads the height", {$hRatio(200)}, 1, 0},
        {"centred along a width it wrote", {$width(60), $hCenter(0)}, 0, 0},
    };
    for (const Case& c : cases) {
        auto box = parent(768, 1360);
        auto child = std::make_shared<CountedBox>(100, 50);
        box->addElement(child);
        // Drops any measuring done while the child was added, so the count covers just the one
        // pass below.
        child->measures = 0;
        child->addLayout(c.records);
        child->layout();
        EXPECT_EQ(child->measures, c.measures) << c.what;
        EXPECT_EQ(child->pivotX(), c.pivotX) << c.what;
    }
}

TEST_F(LayoutManagerTest, PctPivotsTakeTheSizeThePassBeganWithEvenWhenARecordResizesTheElement) {
    auto box = parent(768, 1360);
    auto child = std::make_shared<TestBox>(100, 50);
    auto resizer = std::make_shared<MeddlingRecord>([&child] { child->setActualSize(300, 10); });
    // The first record resizes the box to 300 x 10 during the pass, yet the pivots are half of the
    // 100 x 50 it had before. Nothing writes the width later, so the 300 remains.
    box->addElement(child, {resizer, $pivotX(50).pct(), $pivotY(50).pct()});
    EXPECT_EQ(child->pivotX(), 50);
    EXPECT_EQ(child->pivotY(), 25);
    EXPECT_EQ(child->width(), 300);
}

TEST_F(LayoutManagerTest, TheElementsOwnContextFollowsTheParentsAlignmentOnEveryPass) {
    setStage(540, 960);  // the design is 542.1 wide at this stage: acpx shifts by the alignment
    const double f = 960.0 / 1360.0;
    auto box = parent(540, 960, "left");
    auto child = std::make_shared<TestBox>(10, 10);
    box->addElement(child, {$pivotX(100).acpx()});
    EXPECT_NEAR(child->pivotX(), 100 * f, EPS);
    for (const char* align : {"right", "center", "left"}) {
        // Only the parent gets a new context. The child's pivot has to pick up the new alignment
        // on its next pass: "right" takes 2.1 off 70.6, "center" half of that and "left" nothing.
        box->setLayoutContext(std::make_shared<BasicLayoutContext>(box.get(), align, "center"));
        child->layout();
        EXPECT_NEAR(child->pivotX(), 100 * f - AlignUtil::alignHorizontal(768 * f, 540, align), EPS) << align;
    }
}

TEST(LayoutUnitTest, ARecordsUnitFollowsItsLatestText) {
    // Unit names are matched exactly, so "PCT" counts as px. The record still returns the text it
    // was given, even when that text is not a known unit.
    const std::vector<std::pair<const char*, LayoutUnit>> cases{
        {"px", LayoutUnit::Px},     {"pct", LayoutUnit::Pct},   {"inch", LayoutUnit::Inch},
        {"acpx", LayoutUnit::Acpx}, {"rcpx", LayoutUnit::Rcpx}, {"furlong", LayoutUnit::Px},
        {"", LayoutUnit::Px},       {"PCT", LayoutUnit::Px},
    };
    const LayoutRecord record = $x(1);
    EXPECT_EQ(static_cast<LayoutPtr>(record)->unit(), LayoutUnit::Px);
    for (const auto& [text, unit] : cases) {
        const LayoutPtr selected = record.withUnits(text);
        EXPECT_EQ(selected->getUnits(), text);
        EXPECT_EQ(selected->unit(), unit) << text;
    }
    EXPECT_EQ(record.inch()->unit(), LayoutUnit::Inch);
}
