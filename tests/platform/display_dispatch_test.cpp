// Listeners that take objects off the tree while an event travels through it: the sanitizer
// build catches any object that is used after its last owner let it go.

#include "fixtures/display_scene.hpp"

#include "platform/display/Button.hpp"
#include "platform/display/Quad.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A screen owned by nothing but the root it is shown in, with a button inside a panel.
struct ScreenWithButton {
    // The local pointers end with the constructor. From then on the root owns the screen, the
    // screen the panel and the panel the button, while the members are weak and expire once the
    // tree lets go.
    explicit ScreenWithButton(DisplayObjectContainer& root) {
        auto screen = std::make_shared<DisplayObjectContainer>();
        auto panel = std::make_shared<DisplayObjectContainer>();
        auto made = Button::create(fixtures::solidTexture(40, 20, 0xFF00FF00));
        button = made;
        screenRef = screen;
        panel->addChild(made);
        screen->addChild(panel);
        root.addChild(screen);
    }
    std::weak_ptr<Button> button;
    std::weak_ptr<DisplayObjectContainer> screenRef;
};

}  // namespace

TEST(DisplayDispatch, AButtonWhoseTriggerRemovesItsOwnScreen) {
    fixtures::RecordingScene scene;
    ScreenWithButton shown(*scene.root);
    std::vector<std::string> heard;
    ScopedListener atRoot = scene.root->addEventListener(DisplayEvent::TRIGGERED, [&](Event&) { heard.push_back("root"); });
    // This strong pointer keeps the button alive only for the call below. It is reset before the
    // checks, which would otherwise find the button still owned by the test.
    auto button = shown.button.lock();
    ScopedListener closes = button->addEventListener(DisplayEvent::TRIGGERED, [&](Event&) {
        heard.push_back("button");
        shown.screenRef.lock()->removeFromParent();
    });
    // The second argument lets the event bubble, which is how it gets from the button up to the
    // root.
    button->dispatchEventWith(DisplayEvent::TRIGGERED, true);
    button.reset();
    // The path was fixed at the start: the root heard it although the screen left on the way.
    EXPECT_EQ(heard, (std::vector<std::string>{"button", "root"}));
    EXPECT_TRUE(shown.screenRef.expired());
    EXPECT_TRUE(shown.button.expired());
}

TEST(DisplayDispatch, ATouchedButtonWhoseTriggerRemovesItsOwnScreen) {
    fixtures::RecordingScene scene;
    ScreenWithButton shown(*scene.root);
    int triggered = 0;
    // The temporary from lock is gone after this line, so during the tap the test itself holds no
    // share in the button.
    ScopedListener closes = shown.button.lock()->addEventListener(DisplayEvent::TRIGGERED, [&](Event&) {
        ++triggered;
        shown.screenRef.lock()->removeFromParent();
    });
    scene.rt.pointers().push({PointerEvent::Kind::Down, 0, 10, 10});
    scene.frame();
    // The press and the release fall in separate frames at the same point, inside the 40 × 20
    // button, which makes a tap.
    scene.rt.pointers().push({PointerEvent::Kind::Up, 0, 10, 10});
    scene.frame();
    // One more frame after the screen is gone, so that anything the touch handling still remembers
    // of the button would be used here.
    scene.frame();
    EXPECT_EQ(triggered, 1);
    EXPECT_TRUE(shown.screenRef.expired());
    EXPECT_EQ(scene.root->numChildren(), 0u);
}

TEST(DisplayDispatch, AListenerThatRemovesTheWholeBranchAboveIt) {
    fixtures::RecordingScene scene;
    auto top = std::make_shared<DisplayObjectContainer>();
    auto middle = std::make_shared<DisplayObjectContainer>();
    auto leaf = std::make_shared<Quad>(5, 5);
    middle->addChild(leaf);
    top->addChild(middle);
    scene.root->addChild(top);
    // Weak pointers to all three, taken while the strong ones still exist, tell later whether the
    // branch was really freed.
    std::weak_ptr<DisplayObjectContainer> topRef = top, middleRef = middle;
    std::weak_ptr<Quad> leafRef = leaf;
    std::vector<std::string> heard;
    ScopedListener atMiddle = middle->addEventListener("closeMe", [&](Event&) {
        heard.push_back("middle");
        // This takes away the listener's own container, the one above it and the leaf that sent
        // the event, while the event still has two stops to go.
        scene.root->removeChildren();
    });
    ScopedListener atTop = top->addEventListener("closeMe", [&](Event&) { heard.push_back("top"); });
    ScopedListener atRoot = scene.root->addEventListener("closeMe", [&](Event&) { heard.push_back("root"); });
    top.reset();
    middle.reset();
    leaf.reset();
    // The pointer returned by lock lives until the end of this statement and keeps the leaf alive.
    // Nothing in the test does the same for the middle and top containers, so the dispatch itself
    // has to hold them.
    leafRef.lock()->dispatchEventWith("closeMe", true);
    EXPECT_EQ(heard, (std::vector<std::string>{"middle", "top", "root"}));
    EXPECT_TRUE(topRef.expired());
    EXPECT_TRUE(middleRef.expired());
    EXPECT_TRUE(leafRef.expired());
}

TEST(DisplayDispatch, AContainerDroppedByItsOwnAddedOrRemovedListener) {
    fixtures::RecordingScene scene;
    for (const char* type : {DisplayEvent::ADDED, DisplayEvent::REMOVED}) {
        auto parent = std::make_shared<DisplayObjectContainer>();
        auto child = std::make_shared<Quad>(5, 5);
        // The child goes in before the listener is attached, so in this round the removal below is
        // what sets it off.
        if (std::string(type) == DisplayEvent::REMOVED) parent->addChild(child);
        scene.root->addChild(parent);
        std::weak_ptr<DisplayObjectContainer> parentRef = parent;
        ScopedListener drops = parent->addEventListener(type, [&](Event& e) {
            // The check on the target limits the listener to the child's event, so one raised for
            // the parent itself is passed over.
            if (e.target() == child.get()) parentRef.lock()->removeFromParent();
        });
        // A plain pointer, because a shared one would keep the container alive. The add or remove
        // call below runs on an object whose last owner lets go in the middle of that call.
        DisplayObjectContainer* held = parent.get();
        parent.reset();  // the root is its only owner now
        if (std::string(type) == DisplayEvent::ADDED) {
            held->addChild(child);
        } else {
            held->removeChild(child.get());
        }
        EXPECT_TRUE(parentRef.expired()) << type;
        // The test still owns the child, which outlives its container. Its parent must therefore
        // be null and not point to the freed object, even in the added case, where nobody took the
        // child out.
        EXPECT_EQ(child->parent(), nullptr) << type;
        EXPECT_EQ(scene.root->numChildren(), 0u) << type;
    }
}
