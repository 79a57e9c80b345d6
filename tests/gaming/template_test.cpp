/*
 * Checks containers that hand out layout records by child index, wrapped around a real sprite. A
 * template either keeps a list of placeholders or computes the records for an index, and an added
 * element gets those in place of the caller's. Children, size, position and layouts are passed on
 * to the sprite, while rotation is ignored. The tests add quads and read the resulting
 * coordinates.
 */
#include "components_fixture.hpp"

#include "gaming/components/Quad.hpp"
#include "gaming/components/Sprite.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"
#include "gaming/layouts/Template.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace gaming {
namespace {

using TemplateTest = test_support::ComponentsTest;

// Rows 120 units apart, as a list of missions stacks them.
class RowTemplate : public Template {
public:
    using Template::Template;

protected:
    // The values are design units that rcpx scales to the stage. Row 2 is at 5 + 2 × 120 = 245,
    // which is 122.5 pixels at half scale.
    Layouts getElementLayouts(std::size_t index) const override {
        return {$y(5 + double(index) * 120).rcpx(), $x(10).rcpx()};
    }
};

TEST_F(TemplateTest, ChildrenTakeTheRecordsOfTheirIndexAndNoneBeyondTheSlots) {
    auto sprite = std::make_shared<Sprite>();
    Template slots(sprite);
    slots.addPlaceHolder({$x(10), $y(20)});
    slots.addPlaceHolder({$x(30)});
    auto first = std::make_shared<Quad>(), second = std::make_shared<Quad>(), third = std::make_shared<Quad>();
    slots.addElement(first);
    slots.addElement(second, {$x(99), $y(99)});  // the caller's records are ignored
    // There are two slots for three children: the third is still added, but gets no records, not
    // even its own.
    slots.addElement(third, {$x(99)});
    EXPECT_EQ(first->x(), 10);
    EXPECT_EQ(first->y(), 20);
    EXPECT_EQ(second->x(), 30);
    // The second slot has no $y, and the caller's 99 does not fill the gap.
    EXPECT_EQ(second->y(), 0);
    EXPECT_TRUE(third->getLayouts().empty());
    EXPECT_EQ(third->x(), 0);
    EXPECT_EQ(slots.numChildren(), 3u);
    // The slot's record objects themselves are shared, not copied.
    EXPECT_EQ(first->getLayout(&$x), slots.placeHolders[0]->getLayoutArray()[0]);
}

TEST_F(TemplateTest, InsertingAtAnIndexTakesThatIndexsSlot) {
    auto sprite = std::make_shared<Sprite>();
    // Added to the sprite directly, so it takes up index 0 without using a slot. The insertion
    // below pushes it back and gets the first slot.
    sprite->addElement(std::make_shared<Quad>());
    Template slots(sprite);
    slots.addPlaceHolder({$x(10)});
    slots.addPlaceHolder({$x(30)});
    auto element = std::make_shared<Quad>();
    slots.addElementAt(element, 0);
    EXPECT_EQ(element->x(), 10);
    EXPECT_EQ(sprite->getChildIndex(element.get()), 0);
}

TEST_F(TemplateTest, ComputedRecordsStackRows) {
    setDesign(768, 1360);
    setStage(384, 680);  // half the design: rows 60 pixels apart
    RowTemplate rows(std::make_shared<Sprite>());
    std::vector<std::shared_ptr<Quad>> quads;
    for (int i = 0; i < 3; ++i) {
        quads.push_back(std::make_shared<Quad>());
        rows.addElement(quads.back());
    }
    EXPECT_EQ(quads[2]->y(), 122.5);
    EXPECT_EQ(quads[2]->x(), 5);
}

TEST_F(TemplateTest, RotationStaysZeroAndGeometryIsTheContainers) {
    auto sprite = std::make_shared<Sprite>();
    Template slots(sprite);
    slots.setRotation(1);
    EXPECT_EQ(slots.rotation(), 0);
    EXPECT_EQ(sprite->rotation(), 0);
    slots.setActualSize(120, 60);
    // The actual position passes through to the sprite, whereas setX on a template throws.
    slots.setActualPosition(5, 6);
    EXPECT_EQ(slots.width(), 120);
    EXPECT_EQ(slots.x(), 5);
    EXPECT_EQ(slots.layoutContext(), sprite->layoutContext());
    EXPECT_THROW(slots.setX(3), std::logic_error);
    slots.addLayout({$width(50)});
    // A layout added to the template itself ends up on the sprite.
    EXPECT_EQ(sprite->getLayouts().size(), 1u);
}

TEST_F(TemplateTest, PlaceHolderKeepsRecordsAndOtherwiseDoesNothing) {
    PlaceHolder slot;
    slot.addLayout({$x(1), $width(2)});
    slot.addLayout({$y(3)});
    // The second call adds to the first: two records and one make three.
    EXPECT_EQ(slot.getLayoutArray().size(), 3u);
    slot.setActualSize(10, 10);
    slot.setRotation(2);
    EXPECT_EQ(slot.width(), 0);
    EXPECT_EQ(slot.rotation(), 0);
    EXPECT_EQ(slot.parentContext(), nullptr);
    // The stored records show up in getLayoutArray only, so the placeholder does not look like an
    // element with layouts.
    EXPECT_TRUE(slot.getLayouts().empty());
}

}  // namespace
}  // namespace gaming
