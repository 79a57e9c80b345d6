/*
 * Checks how pointer events pushed into the runtime's queue reach display objects as touch events.
 * The scene's frame() takes the queued events, finds the object under each pointer and sends a
 * touch event to it and to the containers above it. A TouchLog registered on an object before the
 * frame writes down what that object hears. One frame can add no entry, one or two, so the order
 * of pushes and frame() calls decides what a test expects.
 */
#include "fixtures/display_scene.hpp"

#include "platform/display/Quad.hpp"
#include "platform/input/Touch.hpp"

#include <gtest/gtest.h>

using namespace platform;
using Kind = PointerEvent::Kind;

namespace {

// What one object heard: per event, "id:phase" for each touch that concerns it.
struct TouchLog {
    // The callback captures this, so a log has to stay where it was built; the tests keep it as a
    // local and do not copy it.
    explicit TouchLog(DisplayObject& object)
        : listener(object.addEventListener(TouchEvent::TOUCH, [this, &object](Event& e) {
              std::vector<std::string> frame;
              for (const Touch* t : static_cast<TouchEvent&>(e).getTouches(&object))
                  frame.push_back(std::to_string(t->id) + ":" + touchPhaseName(t->phase));
              events.push_back(frame);
              // The unfiltered list, overwritten by each event: with two fingers on two quads it
              // has size 2 even for a quad whose own frame names one touch.
              last = static_cast<TouchEvent&>(e).touches();
          })) {}
    std::vector<std::vector<std::string>> events;
    std::vector<Touch> last;
    // Declared last so that it is built after both vectors and destroyed before them; the callback
    // writes to them.
    ScopedListener listener;
};

std::shared_ptr<Quad> quadAt(double x, double y, double w, double h) {
    auto q = std::make_shared<Quad>(w, h);
    q->setX(x);
    q->setY(y);
    return q;
}

using Frames = std::vector<std::vector<std::string>>;

}  // namespace

TEST(TouchInput, DragGoesThroughEveryPhase) {
    fixtures::RecordingScene scene;
    auto target = quadAt(10, 10, 50, 50);
    scene.root->addChild(target);
    TouchLog log(*target);
    auto& pointers = scene.rt.pointers();

    pointers.push({Kind::Down, 1, 20, 20});
    scene.frame();
    scene.frame();
    pointers.push({Kind::Move, 1, 120, 30});  // the touch stays with its target outside it
    scene.frame();
    pointers.push({Kind::Up, 1, 130, 40});
    scene.frame();
    // The touch is over after its ended frame, so this fifth frame adds no entry: five frames,
    // four events.
    scene.frame();
    EXPECT_EQ(log.events, (Frames{{"1:began"}, {"1:stationary"}, {"1:moved"}, {"1:ended"}}));
    ASSERT_EQ(log.last.size(), 1u);
    EXPECT_EQ(log.last[0].previousGlobal, (Point{120, 30}));
    EXPECT_EQ(log.last[0].global, (Point{130, 40}));
    // The target stands at (10, 10), so the global (130, 40) is (120, 30) in its own coordinates;
    // that this equals previousGlobal is chance.
    EXPECT_EQ(log.last[0].getLocation(target.get()), (Point{120, 30}));
}

TEST(TouchInput, TwoFingersAreTwoTouchesOfOneFrame) {
    fixtures::RecordingScene scene;
    auto left = quadAt(0, 0, 50, 50), right = quadAt(100, 0, 50, 50);
    scene.root->addChild(left);
    scene.root->addChild(right);
    TouchLog leftLog(*left), rightLog(*right), rootLog(*scene.root);
    scene.rt.pointers().push({Kind::Down, 1, 10, 10});
    scene.rt.pointers().push({Kind::Down, 2, 110, 10});
    scene.frame();
    EXPECT_EQ(leftLog.events, (Frames{{"1:began"}}));
    EXPECT_EQ(rightLog.events, (Frames{{"2:began"}}));
    EXPECT_EQ(leftLog.last.size(), 2u);
    // The parent hears both through bubbling, in one event.
    EXPECT_EQ(rootLog.events, (Frames{{"1:began", "2:began"}}));

    // Without multi-touch the second finger is ignored.
    scene.rt.pointers().push({Kind::Up, 1, 10, 10});
    scene.rt.pointers().push({Kind::Up, 2, 110, 10});
    // Both releases are delivered before the switch, so the second round starts with no finger
    // down.
    scene.frame();
    scene.renderer->setMultiTouchEnabled(false);
    leftLog.events.clear();
    rightLog.events.clear();
    scene.rt.pointers().push({Kind::Down, 1, 10, 10});
    scene.rt.pointers().push({Kind::Down, 2, 110, 10});
    scene.frame();
    EXPECT_EQ(leftLog.events, (Frames{{"1:began"}}));
    EXPECT_TRUE(rightLog.events.empty());
}

// Two fingers on two children of one container, inside the root.
struct SharedParentScene {
    SharedParentScene() {
        group->addChild(left);
        group->addChild(right);
        scene.root->addChild(group);
    }
    // The points fall in left, x 0 to 50, and in right, x 100 to 150; a single frame() after both
    // pushes puts the two touches in one event.
    void pressBoth() {
        scene.rt.pointers().push({Kind::Down, 1, 10, 10});
        scene.rt.pointers().push({Kind::Down, 2, 110, 10});
        scene.frame();
    }
    fixtures::RecordingScene scene;
    std::shared_ptr<DisplayObjectContainer> group = std::make_shared<DisplayObjectContainer>();
    std::shared_ptr<Quad> left = quadAt(0, 0, 50, 50), right = quadAt(100, 0, 50, 50);
};

// The group and the root lie on the way up from both quads, so sending the touches up one by one
// would make them hear two events.
TEST(TouchInput, SharedParentHearsTheFrameOnceWithEveryTouch) {
    SharedParentScene s;
    TouchLog groupLog(*s.group), rootLog(*s.scene.root), leftLog(*s.left), rightLog(*s.right);
    s.pressBoth();
    EXPECT_EQ(groupLog.events, (Frames{{"1:began", "2:began"}}));
    EXPECT_EQ(rootLog.events, (Frames{{"1:began", "2:began"}}));
    EXPECT_EQ(leftLog.events, (Frames{{"1:began"}}));
    EXPECT_EQ(rightLog.events, (Frames{{"2:began"}}));
    EXPECT_EQ(leftLog.last.size(), 2u);
}

TEST(TouchInput, ChildStoppingItsTouchLeavesTheParentItsSibling) {
    SharedParentScene s;
    // Stopping at left cuts only the way up from left. The group is still reached from right, and
    // the event it gets lists both touches, the stopped one included.
    ScopedListener stop = s.left->addEventListener(TouchEvent::TOUCH, [](Event& e) { e.stopPropagation(); });
    TouchLog groupLog(*s.group);
    s.pressBoth();
    EXPECT_EQ(groupLog.events, (Frames{{"1:began", "2:began"}}));
}

TEST(TouchInput, SingleTouchReachesEveryAncestorOnceAfterTheTarget) {
    fixtures::RecordingScene scene;
    auto outer = std::make_shared<DisplayObjectContainer>(), inner = std::make_shared<DisplayObjectContainer>();
    auto target = quadAt(0, 0, 50, 50);
    inner->addChild(target);
    outer->addChild(inner);
    scene.root->addChild(outer);
    std::vector<DisplayObject*> heard;
    std::vector<ScopedListener> listeners;
    // Registered from the root down, the reverse of the expected order, so target-first comes from
    // bubbling and not from the order of registration.
    for (DisplayObject* o : {static_cast<DisplayObject*>(scene.root.get()), static_cast<DisplayObject*>(outer.get()),
                             static_cast<DisplayObject*>(inner.get()), static_cast<DisplayObject*>(target.get())})
        listeners.emplace_back(o->addEventListener(TouchEvent::TOUCH, [&heard, o](Event&) { heard.push_back(o); }));
    scene.rt.pointers().push({Kind::Down, 1, 10, 10});
    scene.frame();
    EXPECT_EQ(heard, (std::vector<DisplayObject*>{target.get(), inner.get(), outer.get(), scene.root.get()}));
}

TEST(TouchInput, ClippedContainerHidesItsChildOutsideTheClip) {
    fixtures::RecordingScene scene;
    auto clipped = std::make_shared<DisplayObjectContainer>();
    clipped->setClipRect(Rectangle{0, 0, 40, 40});
    auto child = quadAt(0, 0, 100, 100);
    clipped->addChild(child);
    scene.root->addChild(clipped);
    TouchLog log(*child);
    // (70, 70) lies in the child's 100 × 100 but outside the 40 × 40 clip; (20, 20) lies in both.
    scene.rt.pointers().push({Kind::Down, 1, 70, 70});
    scene.frame();
    EXPECT_TRUE(log.events.empty());
    scene.rt.pointers().push({Kind::Down, 2, 20, 20});
    scene.frame();
    EXPECT_EQ(log.events, (Frames{{"2:began"}}));
}

TEST(TouchInput, QuickPressShowsBothPhasesAndCancelEnds) {
    fixtures::RecordingScene scene;
    auto target = quadAt(0, 0, 50, 50);
    scene.root->addChild(target);
    TouchLog log(*target);
    scene.rt.pointers().push({Kind::Down, 0, 10, 10});
    // Press and release wait in the queue together, yet the single frame() gives two events, so a
    // listener does not miss the began phase of a short tap.
    scene.rt.pointers().push({Kind::Up, 0, 12, 12});
    scene.frame();
    EXPECT_EQ(log.events, (Frames{{"0:began"}, {"0:ended"}}));

    log.events.clear();
    scene.rt.pointers().push({Kind::Down, 3, 10, 10});
    scene.frame();
    scene.rt.pointers().push({Kind::Cancel, 3, 0, 0});
    scene.frame();
    scene.frame();
    EXPECT_EQ(log.events, (Frames{{"3:began"}, {"3:ended"}}));
    // The cancel came with (0, 0), but the touch ends at its last known place, (10, 10).
    EXPECT_EQ(log.last[0].global, (Point{10, 10}));
}

TEST(TouchInput, HoverFollowsTheMouseAndEndsOnLeaving) {
    fixtures::RecordingScene scene;
    auto a = quadAt(0, 0, 50, 50), b = quadAt(100, 0, 50, 50);
    scene.root->addChild(a);
    scene.root->addChild(b);
    TouchLog aLog(*a), bLog(*b);
    scene.rt.pointers().push({Kind::Hover, 0, 10, 10});
    scene.frame();
    scene.frame();  // no movement: nothing to report
    scene.rt.pointers().push({Kind::Hover, 0, 110, 10});
    scene.frame();
    EXPECT_EQ(aLog.events, (Frames{{"0:hover"}, {"0:ended"}}));
    EXPECT_EQ(bLog.events, (Frames{{"0:hover"}}));
}

TEST(TouchInput, StoppedRendererTakesNoTouches) {
    fixtures::RecordingScene scene;
    auto target = quadAt(0, 0, 50, 50);
    scene.root->addChild(target);
    TouchLog log(*target);
    scene.renderer->stop();
    scene.rt.pointers().push({Kind::Down, 1, 10, 10});
    scene.frame();
    EXPECT_TRUE(log.events.empty());
    // The queue is emptied even while stopped, so a press made then does not wait for a later
    // frame.
    EXPECT_TRUE(scene.rt.pointers().empty());
}
