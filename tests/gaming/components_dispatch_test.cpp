// Screens that leave the tree from inside their own events: the sanitizer build catches any
// container used after its last owner let it go.

#include "components_fixture.hpp"

#include "gaming/components/Button.hpp"
#include "gaming/components/Sprite.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gaming {
namespace {

class ComponentsDispatchTest : public test_support::ComponentsTest {
protected:
    // The root is on the stage from the start, so what the tests add to it joins a live tree.
    ComponentsDispatchTest() { stage->addChild(root); }
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
};

TEST_F(ComponentsDispatchTest, AButtonWhoseTriggerRemovesItsOwnScreen) {
    // Weak references watch the lifetimes without prolonging them. Once the block below ends, the
    // test itself holds neither the screen nor the button.
    std::weak_ptr<Sprite> screen;
    std::weak_ptr<Button> button;
    {
        auto shown = std::make_shared<Sprite>();
        auto made = std::make_shared<Button>(texture(40, 20));
        shown->addElement(made, {$x(10), $y(10)});
        root->addElement(shown);
        screen = shown;
        button = made;
    }
    std::vector<std::string> heard;
    platform::ScopedListener closes = button.lock()->addEventListener(platform::DisplayEvent::TRIGGERED, [&](platform::Event&) {
        heard.push_back("button");
        // Takes the screen out of the tree while the button's event is still on its way up. The
        // root must hear the event all the same.
        root->removeElement(screen.lock());
    });
    platform::ScopedListener atRoot =
        root->addEventListener(platform::DisplayEvent::TRIGGERED, [&](platform::Event&) { heard.push_back("root"); });
    platform::Button* inner = &button.lock()->platformButton();
    // The true makes the event bubble. It is sent from the inner button, which has to survive
    // until this call returns although its screen is dropped halfway.
    inner->dispatchEventWith(platform::DisplayEvent::TRIGGERED, true);
    EXPECT_EQ(heard, (std::vector<std::string>{"button", "root"}));
    EXPECT_TRUE(screen.expired());
    EXPECT_TRUE(button.expired());
}

TEST_F(ComponentsDispatchTest, AContainerDroppedWhileItInsertsAnElement) {
    auto box = std::make_shared<Sprite>();
    root->addElement(box);
    auto child = std::make_shared<Sprite>();
    platform::ScopedListener drops = box->addEventListener(platform::DisplayEvent::ADDED, [&](platform::Event& e) {
        // Reacts only to the child: the listener sits on the box, and the child's added event
        // bubbles up to it. The removal then happens in the middle of addElement().
        if (e.target() == child.get()) root->removeChildren();
    });
    std::weak_ptr<Sprite> boxRef = box;
    // A raw pointer, because a shared one would keep the box alive and defeat the test. It must
    // not be used once addElement() has returned.
    Sprite* held = box.get();
    box.reset();  // the root is its only owner now
    held->addElement(child, {$x(5)});
    EXPECT_TRUE(boxRef.expired());
    // The insertion was cut short, so the child ends up without a parent.
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->getLayouts().size(), 1u);  // its records stay with it
}

}  // namespace
}  // namespace gaming
