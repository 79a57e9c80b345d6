/*
 * Exercises how containers built on Sprite place, size, clip and hit-test their children. Layout
 * records such as $width(50).pct() are stored on a child, and a container that gets a size or a
 * new child turns them into actual positions and sizes, passing the change down to nested
 * containers. The first group of tests reads the resulting numbers, or sends touches at stage
 * coordinates through the fixture. The SpriteDrawing group renders a frame in software and samples
 * pixels, since the combined effect of nested clips shows only in what is drawn. Most expected
 * values are picked so that measuring against the wrong container or rectangle would give a
 * different number.
 */
#include "gaming/support/NaN.hpp"
#include "components_fixture.hpp"

#include "gaming/components/Image.hpp"
#include "gaming/components/Quad.hpp"
#include "gaming/components/RootView.hpp"
#include "gaming/components/Sprite.hpp"
#include "gaming/layouts/BasicLayoutContext.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

#include "platform/fixtures/display_scene.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <tuple>

namespace gaming {
namespace {

using gaming::test_support::NaN;

using test_support::ComponentsTest;
using SpriteTest = ComponentsTest;

// Tries six setters on three kinds of element, eighteen pairs in all. The setters are called
// through IVisualElement member pointers, so it is the override of the concrete class that has to
// refuse.
TEST_F(SpriteTest, EveryDirectAssignmentIsRefusedAndChangesNothing) {
    const std::vector<std::pair<const char*, std::function<std::shared_ptr<IVisualElement>()>>> makers = {
        {"sprite", [] { return std::make_shared<Sprite>(); }},
        {"quad", [] { return std::make_shared<Quad>(); }},
        {"image", [] { return std::make_shared<Image>(texture(10, 10)); }},
    };
    const std::vector<std::pair<const char*, void (IVisualElement::*)(double)>> setters = {
        {"x", &IVisualElement::setX},           {"y", &IVisualElement::setY},
        {"width", &IVisualElement::setWidth},   {"height", &IVisualElement::setHeight},
        {"pivotX", &IVisualElement::setPivotX}, {"pivotY", &IVisualElement::setPivotY},
    };
    for (const auto& [kind, make] : makers) {
        for (const auto& [name, setter] : setters) {
            // A fresh element for each pair keeps one wrongly accepted assignment from spoiling
            // the starting values of the next pair.
            auto element = make();
            const double before[] = {element->x(), element->y(), element->width(), element->height(),
                                     element->pivotX(), element->pivotY()};
            try {
                ((*element).*setter)(33);
                // Reached only when the setter returns normally. ADD_FAILURE is not fatal, so the
                // remaining pairs are still tried and each offender is named.
                ADD_FAILURE() << kind << "." << name << " was accepted";
            } catch (const std::logic_error& error) {
                EXPECT_STREQ(error.what(), "Forbidden, use layouts") << kind << "." << name;
            }
            const double after[] = {element->x(), element->y(), element->width(), element->height(),
                                    element->pivotX(), element->pivotY()};
            // Comparing all six values also catches a setter that stores its number, or alters a
            // neighbouring one, before it throws.
            for (int i = 0; i < 6; ++i) EXPECT_EQ(before[i], after[i]) << kind << "." << name;
        }
    }
}

// The sprite holds a 50 × 20 quad but is laid out at 300 × 100, so a view that answered with the
// content's size instead of the laid-out one would stand out.
TEST_F(SpriteTest, OneObjectAnswersOneGeometryThroughEveryType) {
    auto box = std::make_shared<Sprite>();
    auto sprite = std::make_shared<Sprite>();
    sprite->addElement(std::make_shared<Quad>(), {$width(50), $height(20)});
    box->addElement(sprite, {$x(7), $y(9), $width(300), $height(100)});
    // Two base-type views of one object. A width() that merely hid the base version instead of
    // overriding it would give different answers here.
    const platform::DisplayObject& asObject = *sprite;
    const IVisualElement& asElement = *sprite;
    // Bounds are asked for in the coordinates of box, the direct parent, so their x is the
    // layout's own 7.
    for (const auto& [what, value, expected] : std::vector<std::tuple<const char*, double, double>>{
             {"width", asObject.width(), 300},
             {"height", asObject.height(), 100},
             {"element width", asElement.width(), 300},
             {"width property", sprite->getProperty("width"), 300},
             {"height property", sprite->getProperty("height"), 100},
             {"bounds width", sprite->getBounds(box.get()).width, 300},
             {"bounds x", sprite->getBounds(box.get()).x, 7},
             {"x", asObject.x(), 7},
             {"y property", sprite->getProperty("y"), 9},
         })
        EXPECT_EQ(value, expected) << what;
    // Direct placement is refused through the display object's type too.
    platform::DisplayObject& writable = *sprite;
    EXPECT_THROW(writable.setX(1), std::logic_error);
    EXPECT_THROW(writable.setPivotY(1), std::logic_error);
    EXPECT_EQ(writable.x(), 7);
}

// NaN stands for a dimension without a number. One real dimension is enough to start a layout
// pass, two missing ones are not.
TEST_F(SpriteTest, SizeWithoutNumbersLaysOutNothingAndOneNumberLaysOutEverything) {
    auto sprite = std::make_shared<Sprite>();
    auto child = std::make_shared<Quad>();
    sprite->addElement(child);
    child->addLayout({$x(10), $width(50).pct()});  // recorded, not yet applied

    // The child keeps x 0 and its initial width of 1, because with no number on either axis the
    // recorded layouts are not run.
    sprite->setActualSize(NaN, NaN);
    EXPECT_EQ(child->x(), 0);
    EXPECT_EQ(child->width(), 1);
    EXPECT_TRUE(std::isnan(sprite->actualWidth()));

    // The width alone triggers the pass: x becomes 10 and the width 50% of 100, which is 50. The
    // height stays NaN as an actual size, while height() falls back to measuring the child, still
    // 1 high.
    sprite->setActualSize(100, NaN);
    EXPECT_EQ(sprite->width(), 100);
    EXPECT_TRUE(std::isnan(sprite->actualHeight()));
    EXPECT_EQ(child->x(), 10);
    EXPECT_EQ(child->width(), 50);
    // The height is still the content's natural one.
    EXPECT_EQ(sprite->height(), 1);
}

// The measure is the extent of the content, 30 × 40. The child's offset of (20, 5) is not added,
// which would have given 50 × 45.
TEST_F(SpriteTest, UnsizedSpriteMeasuresItsContent) {
    auto sprite = std::make_shared<Sprite>();
    sprite->addElement(std::make_shared<Quad>(), {$x(20), $y(5), $width(30), $height(40)});
    EXPECT_EQ(sprite->width(), 30);
    EXPECT_EQ(sprite->height(), 40);
}

// All records are in place before any container has a size, so the single setActualSize on the
// outer sprite has to travel two levels down.
TEST_F(SpriteTest, ResizingCascadesThroughNestedContainers) {
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Quad>();
    outer->addElement(inner, {$width(50).pct(), $height(100).pct()});
    inner->addElement(leaf, {$width(50).pct(), $hCenter(0)});
    outer->setActualSize(400, 200);
    // Half of 400 gives the inner sprite 200, half of that gives the leaf 100, and centring puts
    // it at (200 - 100) / 2 = 50.
    EXPECT_EQ(inner->width(), 200);
    EXPECT_EQ(leaf->width(), 100);
    EXPECT_EQ(leaf->x(), 50);
}

// Layout records belong to the child, not to its index or to its first container. The steps below
// swap indices, change the parent and finally detach the child.
TEST_F(SpriteTest, ChildrenMovedOrReorderedAreLaidOutInTheirNewPlace) {
    auto wide = std::make_shared<Sprite>();
    auto narrow = std::make_shared<Sprite>();
    wide->setActualSize(400, 100);
    narrow->setActualSize(100, 100);
    auto half = std::make_shared<Quad>();
    auto quarter = std::make_shared<Quad>();
    wide->addElement(half, {$width(50).pct()});
    wide->addElement(quarter, {$width(25).pct()});
    EXPECT_EQ(half->width(), 200);
    EXPECT_EQ(quarter->width(), 100);

    // Each place among the children now holds the other child.
    wide->setChildIndex(quarter.get(), 0);
    // Half of 800 is 400 and a quarter is 200. Records tied to an index would give these two
    // widths to the wrong children after the swap.
    wide->setActualSize(800, 100);
    EXPECT_EQ(half->width(), 400);
    EXPECT_EQ(quarter->width(), 200);

    // In another container, the child is measured against that one.
    narrow->addElement(half);
    // The child is now measured against the narrow sprite: 50% of 100 is 50.
    half->layout();
    EXPECT_EQ(half->width(), 50);
    // The former container must have let go of the child. If it still laid it out, the width would
    // jump back to 200.
    wide->setActualSize(400, 100);
    EXPECT_EQ(half->width(), 50);
    EXPECT_EQ(quarter->width(), 100);
    narrow->setActualSize(200, 100);
    EXPECT_EQ(half->width(), 100);

    // Off the tree, a layout pass has no context and changes nothing.
    narrow->removeElement(half);
    half->layout();
    // The last width, half of 200, is kept when there is no container left to measure against.
    EXPECT_EQ(half->width(), 100);
}

// A child without records keeps its initial size on insertion, while one with records is laid out
// at once, without waiting for the next resize.
TEST_F(SpriteTest, InsertionLaysOutOnlyElementsWithRecordsAndAgainOnEachInsertion) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setActualSize(200, 100);
    auto plain = std::make_shared<Quad>();
    sprite->addElement(plain);
    EXPECT_EQ(plain->width(), 1);

    auto laid = std::make_shared<Quad>();
    // 25% of the sprite's 200 gives 50. Index 0 puts this child in front of the plain one.
    sprite->addElementAt(laid, 0, {$width(25).pct()});
    EXPECT_EQ(laid->width(), 50);
    EXPECT_EQ(sprite->removeElement(laid), laid);
    EXPECT_EQ(laid->getLayouts().size(), 1u);  // the records stay with it

    // Resized while the child is detached, so its width can only change through the insertion that
    // follows.
    sprite->setActualSize(400, NaN);
    // No layouts are passed this time. The width of 100, 25% of 400, comes from the record kept
    // from the first insertion.
    sprite->addElement(laid);
    EXPECT_EQ(laid->width(), 100);
    // The second insertion appended the child, so it now sits behind the plain quad at index 1.
    EXPECT_EQ(sprite->removeElementAt(1), laid);
    EXPECT_EQ(sprite->numChildren(), 1u);
}

// The shield is an invisible child that takes part in numChildren and in the indices. Code that
// addresses children by number has to allow for the shift by one while it is present.
TEST_F(SpriteTest, ShieldSitsAtIndexZeroSizedToTheSprite) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setTouchableWhereTransparent(true);
    auto element = std::make_shared<Quad>();
    sprite->addElement(element);
    EXPECT_EQ(sprite->numChildren(), 2u);
    EXPECT_EQ(sprite->getChildIndex(element.get()), 1);
    EXPECT_EQ(sprite->getChildAt(0), sprite->mouseShield());
    EXPECT_EQ(sprite->mouseShield()->alpha(), 0);

    sprite->setActualSize(120, 80);
    EXPECT_EQ(sprite->mouseShield()->width(), 120);
    EXPECT_EQ(sprite->mouseShield()->height(), 80);
    // Its size never feeds the sprite's own measure.
    sprite->setActualSize(NaN, NaN);
    // Removing the sprite's size does not shrink the shield, which keeps the last real width it
    // was given.
    EXPECT_EQ(sprite->mouseShield()->width(), 120);

    // Switching on a second time must not add another shield, hence still two children. Switching
    // off removes it and clears the pointer.
    sprite->setTouchableWhereTransparent(true);
    EXPECT_EQ(sprite->numChildren(), 2u);
    sprite->setTouchableWhereTransparent(false);
    EXPECT_EQ(sprite->numChildren(), 1u);
    EXPECT_EQ(sprite->mouseShield(), nullptr);
}

// Having a size does not make an empty sprite touchable. Only the shield gives it a surface that
// can be hit.
TEST_F(SpriteTest, ShieldTakesTouchesWhereNothingIsDrawn) {
    auto sprite = std::make_shared<Sprite>();
    stage->addChild(sprite);
    sprite->setActualSize(100, 100);
    int touchesSeen = 0;
    auto handle = sprite->addEventListener("touch", [&](platform::Event&) { ++touchesSeen; });
    down(50, 50);
    up(50, 50);
    EXPECT_EQ(touchesSeen, 0);

    sprite->setTouchableWhereTransparent(true);
    down(50, 50);
    up(50, 50);
    // Press and release each arrive as one touch event, so a single tap counts two.
    EXPECT_EQ(touchesSeen, 2);
    // The point lies to the right of the 100 wide shield, so the count stays at two.
    down(150, 50);
    EXPECT_EQ(touchesSeen, 2);
}

// The getter reports whether clipping is in effect, not merely the stored flag. setRotation takes
// radians, hence the conversion of 10 degrees.
TEST_F(SpriteTest, ClipContentReadsFalseWhileRotated) {
    Sprite sprite;
    sprite.setClipContent(true);
    EXPECT_TRUE(sprite.clipContent());
    sprite.setRotation(10 * M_PI / 180);
    EXPECT_FALSE(sprite.clipContent());
}

// On the stage the sprite's rectangle runs from (110, 10) to (160, 60), since the holder adds 100
// to x. The child starts at the same corner but is 200 × 200, so it reaches well past the
// rectangle.
TEST_F(SpriteTest, ClippedSpriteTakesNoTouchOutsideItsRectangle) {
    auto holder = std::make_shared<platform::DisplayObjectContainer>();
    holder->setX(100);
    stage->addChild(holder);
    auto sprite = std::make_shared<Sprite>();
    holder->addChild(sprite);
    auto child = std::make_shared<Quad>();
    sprite->addElement(child, {$width(200), $height(200)});
    sprite->setActualPosition(10, 10);
    sprite->setActualSize(50, 50);

    EXPECT_EQ(stage->hitTest({170, 70}), child.get());  // unclipped, the child reaches further
    sprite->setClipContent(true);
    EXPECT_EQ(stage->hitTest({150, 50}), child.get());
    // The point is inside the child but outside the rectangle, so the hit falls through to the
    // stage.
    EXPECT_EQ(stage->hitTest({170, 70}), stage.get());
    int touched = 0;
    auto handle = child->addEventListener("touch", [&](platform::Event&) { ++touched; });
    down(170, 70);
    EXPECT_EQ(touched, 0);

    // Any rotation suspends the clip, so the same point reaches the child again.
    sprite->setRotation(0.1);
    EXPECT_EQ(stage->hitTest({170, 70}), child.get());
}

// The child covers (10, 10), yet the hit goes to the stage. Clipping does not fall back to the
// measured 50 × 50 when the sprite was given no size.
TEST_F(SpriteTest, ClippedSpriteWithoutSizeTakesNoTouch) {
    auto sprite = std::make_shared<Sprite>();
    stage->addChild(sprite);
    sprite->addElement(std::make_shared<Quad>(), {$width(50), $height(50)});
    sprite->setClipContent(true);
    EXPECT_EQ(stage->hitTest({10, 10}), stage.get());
}

// The root view itself gets no size here. Its context takes the application as host, which is why
// 100% yields 300 × 500. It is handed a bare pointer, so the application is declared first and
// outlives it.
TEST_F(SpriteTest, RootViewMeasuresItsChildrenAgainstTheApplication) {
    auto application = std::make_shared<Sprite>();
    application->setActualSize(300, 500);
    auto root = std::make_shared<RootView>(application.get());
    EXPECT_EQ(root->layoutContext()->host(), application.get());
    EXPECT_EQ(root->layoutContext()->hAlign(), "center");
    EXPECT_EQ(root->layoutContext()->vAlign(), "center");
    auto main = std::make_shared<Sprite>();
    root->addElement(main, {$width(100).pct(), $height(100).pct()});
    EXPECT_EQ(main->width(), 300);
    EXPECT_EQ(main->height(), 500);
}

// Reading twice must return the same object, because a context made anew on each read would lose a
// replacement set in between.
TEST_F(SpriteTest, LayoutContextIsMadeOnFirstReadAndCanBeReplaced) {
    Sprite sprite;
    auto context = sprite.layoutContext();
    EXPECT_EQ(context->host(), &sprite);
    EXPECT_EQ(sprite.layoutContext(), context);
    auto other = std::make_shared<BasicLayoutContext>(&sprite, "left", "bottom");
    sprite.setLayoutContext(other);
    EXPECT_EQ(sprite.layoutContext(), other);
}

// Drawing: a 200 × 200 red quad inside nested clipped sprites.
struct ClipScene : fixtures::SoftwareScene {
    // Builds the scene with both sprites clipped. On the stage the outer covers 20 to 120 on both
    // axes, and the inner covers the same area until a test moves it. The fill is larger than
    // both, so any edge seen in the pixels comes from a clip.
    ClipScene() {
        gp_internal::resetGlobals();
        outer = std::make_shared<Sprite>();
        inner = std::make_shared<Sprite>();
        fill = std::make_shared<Quad>(0xFF0000);
        root->addChild(outer);
        outer->addElement(inner);
        inner->addElement(fill, {$width(200), $height(200)});
        outer->setClipContent(true);
        inner->setClipContent(true);
        outer->setActualPosition(20, 20);
        outer->setActualSize(100, 100);
        inner->setActualSize(100, 100);
    }
    std::shared_ptr<Sprite> outer, inner;
    std::shared_ptr<Quad> fill;
};

// The inner position is relative to the outer, so 20 + 40 puts it at 60, and the visible part runs
// from 60 to 120 on each axis.
TEST(SpriteDrawing, NestedClipsDrawOnlyInsideTheirIntersection) {
    ClipScene scene;
    scene.inner->setActualPosition(40, 40);  // stage 60 … 160, the outer ends at 120
    scene.frame();
    EXPECT_TRUE(fixtures::near(scene.pixel(65, 65), 0xFF0000));
    EXPECT_TRUE(fixtures::near(scene.pixel(115, 115), 0xFF0000));
    // This point is inside the inner rectangle and outside the outer one, so it stays background
    // only if the inner clip is cut down by the outer instead of replacing it.
    EXPECT_TRUE(fixtures::near(scene.pixel(125, 125), fixtures::BACKGROUND));
    EXPECT_TRUE(fixtures::near(scene.pixel(150, 70), fixtures::BACKGROUND));
    EXPECT_TRUE(fixtures::near(scene.pixel(40, 40), fixtures::BACKGROUND));
    // Each clip is undone after its sprite is drawn, leaving no scissor set once the frame ends.
    EXPECT_FALSE(Sprite::currentScissorRectangle().has_value());
}

// The inner sprite spans 140 to 240 in x, entirely right of the outer's end at 120. An empty
// intersection must not be mistaken for the absence of a clip, which would let the whole fill
// through.
TEST(SpriteDrawing, InnerClipOutsideTheOuterDrawsNothing) {
    ClipScene scene;
    scene.inner->setActualPosition(120, 0);
    scene.frame();
    for (int x = 20; x < 200; x += 10) EXPECT_TRUE(fixtures::near(scene.pixel(x, 50), fixtures::BACKGROUND)) << x;
}

// Mixes the platform's own clip rectangle of 60 × 60 with a sprite's clip of 100 × 100, then draws
// a sibling after the sprite.
TEST(SpriteDrawing, EnclosingPlatformClipStaysInForceAfterAClippedSprite) {
    fixtures::SoftwareScene scene;
    gp_internal::resetGlobals();
    auto holder = std::make_shared<platform::DisplayObjectContainer>();
    holder->setClipRect(platform::Rectangle{0, 0, 60, 60});
    scene.root->addChild(holder);
    auto sprite = std::make_shared<Sprite>();
    holder->addChild(sprite);
    sprite->addElement(std::make_shared<Quad>(0xFF0000), {$width(200), $height(200)});
    sprite->setActualSize(100, 100);
    sprite->setClipContent(true);
    auto after = std::make_shared<platform::Quad>(100, 20, 0x0000FF);
    after->setY(80);
    holder->addChild(after);
    scene.frame();
    EXPECT_TRUE(fixtures::near(scene.pixel(30, 30), 0xFF0000));
    // Within the sprite's clip but beyond the holder's, so the two have to be intersected.
    EXPECT_TRUE(fixtures::near(scene.pixel(80, 30), fixtures::BACKGROUND));
    // The blue quad covers y 80 to 100 here. It stays hidden only if the holder's clip is restored
    // when the sprite's own clip ends.
    EXPECT_TRUE(fixtures::near(scene.pixel(30, 90), fixtures::BACKGROUND));
}

// The fill starts at 20 and ends at 220, so pixel 190 is red although it lies past the sprites'
// sizes, which end at 120.
TEST(SpriteDrawing, UnclippedSpriteDrawsItsWholeContent) {
    ClipScene scene;
    scene.outer->setClipContent(false);
    scene.inner->setClipContent(false);
    scene.frame();
    EXPECT_TRUE(fixtures::near(scene.pixel(190, 190), 0xFF0000));
}

}  // namespace
}  // namespace gaming
