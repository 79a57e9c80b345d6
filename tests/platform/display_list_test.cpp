/*
 * Pins down how a tree of display objects behaves: order and ownership of children, events that
 * run through the tree, transforms and bounds, hit testing, and snapshots of a child list. Trees
 * that need no stage are built loose from two helpers, which give each object a name for logs and
 * lookups. Tests of stage or frame events hang the tree under a recording scene's root, and frames
 * then come from running its runtime.
 */
#include "fixtures/display_scene.hpp"

#include "platform/animation/Tween.hpp"
#include "platform/display/Quad.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <stdexcept>

using namespace platform;

namespace {

std::shared_ptr<DisplayObjectContainer> container(const std::string& name) {
    auto c = std::make_shared<DisplayObjectContainer>();
    c->setName(name);
    return c;
}

std::shared_ptr<Quad> quad(const std::string& name, double w = 10, double h = 10) {
    auto q = std::make_shared<Quad>(w, h);
    q->setName(name);
    return q;
}

// Records the stage and tree events an object receives.
struct EventLog {
    std::vector<std::string> lines;
    std::vector<ScopedListener> listeners;
    // The callbacks keep this and a reference to the object, so the log must not move and the
    // object has to live as long as its listeners. What happened before this call is not recorded.
    void watch(DisplayObject& object) {
        for (const char* type : {DisplayEvent::ADDED, DisplayEvent::ADDED_TO_STAGE, DisplayEvent::REMOVED,
                                 DisplayEvent::REMOVED_FROM_STAGE})
            listeners.emplace_back(object.addEventListener(type, [this, &object, type](Event& e) {
                if (e.currentTarget() == &object) lines.push_back(object.name() + " " + type);
            }));
    }
};

}  // namespace

TEST(DisplayList, ChildrenKeepTheirOrderAndParent) {
    auto parent = container("parent");
    auto a = quad("a"), b = quad("b"), c = quad("c");
    parent->addChild(a);
    parent->addChild(c);
    parent->addChildAt(b, 1);
    ASSERT_EQ(parent->numChildren(), 3u);
    EXPECT_EQ(parent->getChildAt(0), a);
    EXPECT_EQ(parent->getChildAt(1), b);
    EXPECT_EQ(parent->getChildAt(2), c);
    EXPECT_EQ(b->parent(), parent.get());
    EXPECT_TRUE(parent->contains(b.get()));
    EXPECT_EQ(parent->getChildByName("c"), c);

    // Adding a child again moves it.
    parent->addChild(a);
    // The list was a, b, c and becomes b, c, a: the old place is given up, so the count stays at
    // 3.
    EXPECT_EQ(parent->getChildIndex(a.get()), 2);
    EXPECT_EQ(parent->numChildren(), 3u);

    // A child added elsewhere leaves its old parent.
    auto other = container("other");
    other->addChild(b);
    EXPECT_EQ(parent->numChildren(), 2u);
    EXPECT_FALSE(parent->contains(b.get()));
    EXPECT_EQ(b->parent(), other.get());

    EXPECT_EQ(parent->removeChild(c.get()), c);
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_EQ(parent->removeChild(c.get()), nullptr);
}

TEST(DisplayList, RefusesLoopsAndBadIndices) {
    auto outer = container("outer"), inner = container("inner");
    outer->addChild(inner);
    // outer already holds inner, so this would make each the ancestor of the other and a walk
    // through the tree would not end.
    EXPECT_THROW(inner->addChild(outer), std::invalid_argument);
    EXPECT_THROW(outer->addChild(outer), std::invalid_argument);
    EXPECT_THROW(outer->addChildAt(quad("q"), 5), std::out_of_range);
    EXPECT_THROW(outer->removeChildAt(3), std::out_of_range);
}

TEST(DisplayList, StageEventsReachTheWholeSubtree) {
    fixtures::RecordingScene scene;
    auto branch = container("branch");
    auto leaf = quad("leaf");
    branch->addChild(leaf);
    EventLog log;
    log.watch(*branch);
    log.watch(*leaf);

    scene.root->addChild(branch);
    // The tree event comes first, then the stage event from parent to child. leaf has no added
    // line because its own parent did not change; it joined branch before the log was watching.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"branch added", "branch addedToStage", "leaf addedToStage"}));
    EXPECT_TRUE(leaf->isOnStage());

    log.lines.clear();
    scene.root->removeChild(branch.get());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"branch removed", "branch removedFromStage", "leaf removedFromStage"}));
    EXPECT_FALSE(leaf->isOnStage());

    // Off the stage, only the tree events come.
    log.lines.clear();
    auto loose = container("loose");
    // branch gets a parent here, but loose is not on a stage, so no stage event follows and leaf
    // hears nothing.
    loose->addChild(branch);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"branch added"}));
}

TEST(DisplayList, ListenersMayChangeTheTreeWhileItIsAnnounced) {
    fixtures::RecordingScene scene;
    auto branch = container("branch");
    auto first = quad("first"), second = quad("second");
    branch->addChild(first);
    branch->addChild(second);
    scene.root->addChild(branch);
    // The first child takes its sibling away while the stage removal is announced.
    ScopedListener l = first->addEventListener(DisplayEvent::REMOVED_FROM_STAGE, [&](Event&) { second->removeFromParent(); });
    int secondHeard = 0;
    ScopedListener l2 = second->addEventListener(DisplayEvent::REMOVED_FROM_STAGE, [&](Event&) { ++secondHeard; });
    scene.root->removeChildren();
    EXPECT_EQ(scene.root->numChildren(), 0u);
    EXPECT_EQ(branch->numChildren(), 1u);
    // second must still hear that it left the stage. The bound leaves room for a further
    // announcement when its sibling takes it away.
    EXPECT_GE(secondHeard, 1);
}

TEST(DisplayList, EnterFrameReachesEveryObjectOnStageOnly) {
    fixtures::RecordingScene scene;
    auto onStage = quad("on"), offStage = quad("off");
    auto nested = container("nested");
    nested->addChild(onStage);
    scene.root->addChild(nested);
    double onTime = 0;
    int offCalls = 0;
    ScopedListener a = onStage->addEventListener(DisplayEvent::ENTER_FRAME, [&](Event& e) {
        onTime += static_cast<EnterFrameEvent&>(e).passedTime();
    });
    ScopedListener b = offStage->addEventListener(DisplayEvent::ENTER_FRAME, [&](Event&) { ++offCalls; });
    scene.rt.runFor(100);
    // runFor takes milliseconds and passedTime counts seconds. The slack is a little more than a
    // sixtieth of a second, so one frame more or less at that rate passes.
    EXPECT_NEAR(onTime, 0.1, 0.02);
    EXPECT_EQ(offCalls, 0);
}

TEST(DisplayList, TransformsPivotScaleAndRotation) {
    auto parent = container("parent");
    parent->setX(100);
    parent->setY(50);
    auto q = quad("q", 20, 10);
    parent->addChild(q);
    q->setPivotX(10);
    q->setPivotY(5);
    q->setX(30);
    q->setScaleX(2);
    q->setRotation(std::numbers::pi / 2);

    // The pivot lands on (x, y).
    const Point centre = q->localToGlobal({10, 5});
    EXPECT_NEAR(centre.x, 130, 1e-9);
    EXPECT_NEAR(centre.y, 50, 1e-9);
    // Turned by a quarter: the 40 × 10 box stands upright around the pivot.
    const Rectangle bounds = q->getBounds(parent.get());
    EXPECT_NEAR(bounds.x, 25, 1e-9);
    EXPECT_NEAR(bounds.y, -20, 1e-9);
    EXPECT_NEAR(bounds.width, 10, 1e-9);
    EXPECT_NEAR(bounds.height, 40, 1e-9);

    const Point back = q->globalToLocal(q->localToGlobal({3, 7}));
    EXPECT_NEAR(back.x, 3, 1e-9);
    EXPECT_NEAR(back.y, 7, 1e-9);
}

TEST(DisplayList, SizeFollowsScaleAndKeepsMirroring) {
    auto q = quad("q", 20, 10);
    q->setScaleX(-1);
    EXPECT_DOUBLE_EQ(q->width(), 20);
    q->setWidth(50);
    // 50 over the unscaled 20 is 2.5, and the sign the scale had is kept.
    EXPECT_DOUBLE_EQ(q->scaleX(), -2.5);
    q->setHeight(30);
    EXPECT_DOUBLE_EQ(q->scaleY(), 3);
    // Mirrored, the box lies left of the origin.
    EXPECT_DOUBLE_EQ(q->getBounds(nullptr).x, -50);
}

TEST(DisplayList, ContainerBoundsUniteTheChildren) {
    auto parent = container("parent");
    EXPECT_DOUBLE_EQ(parent->width(), 0);
    auto a = quad("a", 10, 10), b = quad("b", 10, 20);
    b->setX(30);
    b->setY(-5);
    parent->addChild(a);
    parent->addChild(b);
    // a covers x 0 to 10 and y 0 to 10, b covers x 30 to 40 and y -5 to 15. Their union includes
    // the gap between them.
    EXPECT_EQ(parent->getBounds(parent.get()), (Rectangle{0, -5, 40, 20}));
}

TEST(DisplayList, HitTestFindsTheTopmostTouchableChild) {
    auto parent = container("parent");
    auto below = quad("below", 50, 50), above = quad("above", 20, 20);
    above->setX(10);
    above->setY(10);
    parent->addChild(below);
    parent->addChild(above);
    // above covers 10 to 30 on both axes, so this point lies in both quads and the later child
    // wins.
    EXPECT_EQ(parent->hitTest({15, 15}), above.get());
    EXPECT_EQ(parent->hitTest({40, 40}), below.get());
    EXPECT_EQ(parent->hitTest({60, 60}), nullptr);
    above->setTouchable(false);
    EXPECT_EQ(parent->hitTest({15, 15}), below.get());
    below->setVisible(false);
    EXPECT_EQ(parent->hitTest({15, 15}), nullptr);
}

TEST(DisplayList, ClippedContainerTakesNoTouchOutsideItsRectangle) {
    auto clipped = container("clipped");
    clipped->setX(10);
    auto child = quad("child", 100, 100);
    clipped->addChild(child);
    clipped->setClipRect(Rectangle{0, 0, 30, 30});
    EXPECT_EQ(clipped->hitTest({20, 20}), child.get());
    // The child alone would take this point, being 100 wide. At 50, or 40 with the container's
    // offset taken off, it is past the 30 of the clip rectangle.
    EXPECT_EQ(clipped->hitTest({50, 20}), nullptr);
}

TEST(DisplayList, TweensAnimateNamedProperties) {
    Runtime rt(RuntimeOptions{.virtualTime = true});
    auto q = quad("q");
    auto tween = std::make_shared<Tween>(q, 1.0);
    tween->animate("x", 100);
    tween->animate("alpha", 0);
    tween->animate("rotation", 1);
    rt.globalClock().add(tween);
    rt.runFor(500);
    // Halfway through one second, x is halfway from 0 to 100; the slack of 5 stands for 50 ms of
    // frame steps.
    EXPECT_NEAR(q->x(), 50, 5);
    rt.runFor(600);
    EXPECT_DOUBLE_EQ(q->x(), 100);
    EXPECT_DOUBLE_EQ(q->alpha(), 0);
    EXPECT_DOUBLE_EQ(q->getProperty("rotation"), 1);
    // NaN marks an unknown name. It equals nothing, itself included, hence isnan.
    EXPECT_TRUE(std::isnan(q->getProperty("unknown")));
}

TEST(DisplayList, BubblingEventsReachTheParents) {
    auto outer = container("outer"), inner = container("inner");
    auto leaf = quad("leaf");
    outer->addChild(inner);
    inner->addChild(leaf);
    std::vector<std::string> heard;
    ScopedListener a = outer->addEventListener("ping", [&](Event& e) { heard.push_back("outer from " + static_cast<DisplayObject*>(e.target())->name()); });
    ScopedListener b = inner->addEventListener("ping", [&](Event&) { heard.push_back("inner"); });
    leaf->dispatchEventWith("ping", true);
    EXPECT_EQ(heard, (std::vector<std::string>{"inner", "outer from leaf"}));
}

TEST(DisplayList, EnterFrameReachesListenersInTreeOrderAtAnyDepth) {
    fixtures::RecordingScene scene;
    auto outer = container("outer"), inner = container("inner");
    auto deep = quad("deep"), silent = quad("silent"), last = quad("last");
    inner->addChild(deep);
    inner->addChild(silent);
    outer->addChild(inner);
    scene.root->addChild(outer);
    scene.root->addChild(last);
    std::vector<std::string> heard;
    std::vector<ScopedListener> listeners;
    // Registered in an order unlike the tree's, so the expected list has to come from walking the
    // tree: parents before children, siblings by index.
    for (const auto& object : std::vector<std::shared_ptr<DisplayObject>>{last, deep, outer, inner})
        listeners.emplace_back(object->addEventListener(DisplayEvent::ENTER_FRAME, [&heard, o = object.get()](Event&) {
            heard.push_back(o->name());
        }));
    // Added while the frame is announced: heard from the next frame on.
    ScopedListener adder = outer->addEventListener(DisplayEvent::ENTER_FRAME, [&](Event&) {
        // inner starts with two children, so the check adds one in the first frame and stops
        // there; otherwise each frame would add another.
        if (inner->numChildren() == 2) inner->addChild(quad("late"));
    });
    scene.rt.runFor(1000.0 / 60);
    EXPECT_EQ(heard, (std::vector<std::string>{"outer", "inner", "deep", "last"}));
}

TEST(DisplayList, TransformFollowsEveryWriteOfTheGeometry) {
    using Write = void (*)(DisplayObject&);
    const std::vector<std::pair<const char*, Write>> writes{
        {"x", [](DisplayObject& o) { o.setX(7); }},
        {"y", [](DisplayObject& o) { o.setY(-3); }},
        {"pivotX", [](DisplayObject& o) { o.setPivotX(4); }},
        {"pivotY", [](DisplayObject& o) { o.setPivotY(2); }},
        {"scaleX", [](DisplayObject& o) { o.setScaleX(3); }},
        {"scaleY", [](DisplayObject& o) { o.setScaleY(0.5); }},
        {"rotation", [](DisplayObject& o) { o.setRotation(1); }},
        {"width", [](DisplayObject& o) { o.setWidth(25); }},
        {"height", [](DisplayObject& o) { o.setHeight(4); }},
        {"property x", [](DisplayObject& o) { o.setProperty("x", 9); }},
        {"property pivotY", [](DisplayObject& o) { o.setProperty("pivotY", 5); }},
        {"property scaleX", [](DisplayObject& o) { o.setProperty("scaleX", -1); }},
        {"property scale", [](DisplayObject& o) { o.setProperty("scale", 2); }},
        {"property rotation", [](DisplayObject& o) { o.setProperty("rotation", -0.5); }},
    };
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        auto q = quad("q", 10, 10);
        // Reading before the write matters: an object that keeps its matrix has now computed one
        // and must not return it again. The point (1, 1) is used because scaling or turning would
        // not move the origin.
        const Point before = q->transformationMatrix().transform({1, 1});
        write(*q);
        // A fresh object with the same geometry tells what the transform must be now.
        auto fresh = quad("fresh", 10, 10);
        // Width and height need no copying, since setting them changes the scale: a width of 25 on
        // this 10 wide quad is a scaleX of 2.5.
        for (const char* property : {"x", "y", "pivotX", "pivotY", "scaleX", "scaleY", "rotation"})
            fresh->setProperty(property, q->getProperty(property));
        const Point after = q->transformationMatrix().transform({1, 1});
        const Point expected = fresh->transformationMatrix().transform({1, 1});
        EXPECT_FALSE(after == before);
        EXPECT_DOUBLE_EQ(after.x, expected.x);
        EXPECT_DOUBLE_EQ(after.y, expected.y);
    }
}

TEST(DisplayList, ASnapshotKeepsTheChildrenAsTheyWereWhenItWasTaken) {
    auto box = container("box");
    auto a = quad("a"), b = quad("b"), c = quad("c");
    for (const auto& q : {a, b, c}) box->addChild(q);
    std::weak_ptr<DisplayObject> removed = b;
    {
        const ChildrenSnapshot outer(*box);
        {
            const ChildrenSnapshot inner(*box);
            ASSERT_EQ(inner.size(), 3u);
            EXPECT_EQ(inner[1], b.get());
        }
        // Taken after inner has gone, while outer is still there and the list is unchanged, so
        // both must go on showing a, b, c.
        const ChildrenSnapshot later(*box);
        box->removeChild(b.get());
        // With the tree and this pointer letting go, the snapshots are what keeps b alive.
        b.reset();
        box->addChildAt(quad("d"), 0);
        box->setChildIndex(c.get(), 0);
        for (const ChildrenSnapshot* snapshot : {&outer, &later}) {
            ASSERT_EQ(snapshot->size(), 3u);
            EXPECT_EQ((*snapshot)[0], a.get());
            // Compared by name because the local pointer to b is empty by now.
            EXPECT_EQ((*snapshot)[1]->name(), "b");
            EXPECT_EQ((*snapshot)[2], c.get());
        }
        EXPECT_FALSE(removed.expired());
        const ChildrenSnapshot now(*box);
        ASSERT_EQ(now.size(), 3u);
        // d went in front to give d, a, c, then c moved to the front: c, d, a.
        EXPECT_EQ(now[0], c.get());
        EXPECT_EQ(now[1]->name(), "d");
    }
    EXPECT_TRUE(removed.expired());
}

TEST(DisplayList, ASnapshotOutlivesItsContainer) {
    auto box = container("box");
    auto a = quad("a");
    box->addChild(a);
    const ChildrenSnapshot snapshot(*box);
    box.reset();
    ASSERT_EQ(snapshot.size(), 1u);
    EXPECT_EQ(snapshot[0], a.get());
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(DisplayList, EveryObjectHasASerialOfItsOwn) {
    auto a = quad("a");
    auto b = container("b");
    // Copied while a lives, because a later object may reuse its address; the serial tells the two
    // apart where a pointer could not.
    const std::uint64_t first = a->serial();
    a.reset();
    auto c = quad("c");  // may take the place a had
    EXPECT_GT(first, 0u);
    EXPECT_NE(b->serial(), first);
    EXPECT_NE(c->serial(), first);
    EXPECT_NE(c->serial(), b->serial());
}

TEST(DisplayList, OnlyContainersAnswerAsContainers) {
    auto c = container("c");
    auto q = quad("q");
    EXPECT_EQ(c->asContainer(), c.get());
    EXPECT_EQ(q->asContainer(), nullptr);
}

TEST(DisplayList, BoundsInTheirOwnSpaceAreTheIdentityTransformsToTheBit) {
    // Layouts compare sizes read this way with sizes they wrote: the shortcut must not round.
    struct Shape : DisplayObject {
        Rectangle box;
        Rectangle localBounds() const override { return box; }
        void render(Painter&, const RenderState&) override {}
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Rectangle> cases{
        {0, 0, 48, 48},          {-0.0, -0.0, 10, 10},  {0.1, 0.2, 0.7, 0.3},   {-26.446916016233427, 3.3, 31.235981048878493, 25.2},
        {-5, -7, 0, 0},          {1e300, -1e300, 1e300, 1e300}, {2.5, 2.5, -1, -3}, {0, 0, inf, 10},
    };
    // Doubles are compared by their bits because == takes -0.0 for 0.0 and finds NaN, which
    // infinite sizes can produce, unequal to itself.
    const auto bits = [](const Rectangle& r) {
        return std::vector<std::uint64_t>{std::bit_cast<std::uint64_t>(r.x), std::bit_cast<std::uint64_t>(r.y),
                                          std::bit_cast<std::uint64_t>(r.width), std::bit_cast<std::uint64_t>(r.height)};
    };
    auto shape = std::make_shared<Shape>();
    // Position and scale are set to show that they play no part in the object's own space.
    shape->setX(3);
    shape->setScaleX(2);
    for (const Rectangle& box : cases) {
        shape->box = box;
        EXPECT_EQ(bits(shape->getBounds(shape.get())), bits(Matrix{}.transformBounds(box)))
            << box.x << " " << box.y << " " << box.width << " " << box.height;
    }
}
