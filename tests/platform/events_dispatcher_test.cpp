/*
 * Checks how events reach listeners: in what order they are called, how far an event travels, and
 * what happens when listeners come and go during a dispatch. Typically a test registers lambdas
 * that append to a local vector or bump a counter, dispatches by event name and compares the
 * record. The lambdas write to these locals by reference, so the locals have to outlive the
 * dispatches.
 */
#include "platform/events/EventDispatcher.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {
// A dispatcher in a chain, the way display objects bubble to their parents.
struct Node : EventDispatcher {
    explicit Node(std::string n, Node* p = nullptr) : name(std::move(n)), parent(p) {}
    EventDispatcher* bubbleParent() const override { return parent; }
    std::string name;
    Node* parent;
};
}  // namespace

TEST(EventDispatcher, BubblesFromTargetUpTheParents) {
    Node root("root"), middle("middle", &root), leaf("leaf", &middle);
    std::vector<std::string> order;
    std::vector<ListenerHandle> handles;
    for (Node* n : {&root, &middle, &leaf})
        handles.push_back(n->addEventListener("tap", [&order, n](Event& e) {
            // target() stays the leaf while the event climbs, so only the leaf's entry gets the
            // star.
            order.push_back(n->name + (e.target() == n ? "*" : ""));
        }));
    leaf.dispatchEventWith("tap", true);
    EXPECT_EQ(order, (std::vector<std::string>{"leaf*", "middle", "root"}));
    order.clear();
    leaf.dispatchEventWith("tap", false);
    EXPECT_EQ(order, (std::vector<std::string>{"leaf*"}));
}

TEST(EventDispatcher, StopPropagationFinishesTheCurrentNodeOnly) {
    Node root("root"), leaf("leaf", &root);
    std::vector<std::string> order;
    auto a = leaf.addEventListener("e", [&](Event& e) {
        order.push_back("a");
        e.stopPropagation();
    });
    // Sits on the same node as the stopping listener, so it still runs: the event is halted
    // between nodes, giving a, b and no root.
    auto b = leaf.addEventListener("e", [&](Event&) { order.push_back("b"); });
    auto c = root.addEventListener("e", [&](Event&) { order.push_back("root"); });
    leaf.dispatchEventWith("e", true);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    order.clear();
    auto d = leaf.addEventListener("f", [&](Event& e) {
        order.push_back("first");
        e.stopImmediatePropagation();
    });
    // Here the node itself is cut short too: the immediate form also skips listeners behind the
    // caller on the same node.
    auto f = leaf.addEventListener("f", [&](Event&) { order.push_back("second"); });
    leaf.dispatchEventWith("f", true);
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
}

TEST(EventDispatcher, HigherPriorityFirstThenInOrderAdded) {
    EventDispatcher d;
    std::vector<std::string> order;
    // Listeners added without a priority rank between 5 and -3; a0 and c0 tie and keep the order
    // in which they were added.
    auto a = d.addEventListener("e", [&](Event&) { order.push_back("a0"); });
    auto b = d.addEventListener("e", [&](Event&) { order.push_back("b5"); }, 5);
    auto c = d.addEventListener("e", [&](Event&) { order.push_back("c0"); });
    auto top = d.addEventListener("e", [&](Event&) { order.push_back("top"); }, EventDispatcher::HIGHEST_PRIORITY);
    auto low = d.addEventListener("e", [&](Event&) { order.push_back("low"); }, -3);
    d.dispatchEventWith("e");
    EXPECT_EQ(order, (std::vector<std::string>{"top", "b5", "a0", "c0", "low"}));
}

TEST(EventDispatcher, RemovalDuringDispatchSkipsTheRemovedAdditionsWait) {
    EventDispatcher d;
    std::vector<std::string> order;
    ListenerHandle second, added;
    auto first = d.addEventListener("e", [&](Event&) {
        order.push_back("first");
        second.remove();
        // A default handle is not active, so the first dispatch adds one listener; in the second
        // the handle is active and no duplicate is added. The new listener waits for the next
        // dispatch, hence first alone, then first and added.
        if (!added.active()) added = d.addEventListener("e", [&](Event&) { order.push_back("added"); });
    });
    second = d.addEventListener("e", [&](Event&) { order.push_back("second"); });
    d.dispatchEventWith("e");
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    order.clear();
    d.dispatchEventWith("e");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added"}));
}

TEST(EventDispatcher, ListenerMayRemoveItselfAndHandlesOutliveTheDispatcher) {
    ListenerHandle handle;
    int calls = 0;
    {
        EventDispatcher d;
        handle = d.addEventListener("e", [&](Event&) {
            ++calls;
            handle.remove();
        });
        d.dispatchEventWith("e");
        d.dispatchEventWith("e");
        EXPECT_FALSE(d.hasEventListener("e"));
        // A live registration is needed here: the earlier one was removed in the first dispatch,
        // and the call after the block must meet a handle whose dispatcher has ended.
        handle = d.addEventListener("e", [](Event&) {});
    }
    handle.remove();  // the dispatcher is gone: nothing happens
    EXPECT_EQ(calls, 1);
}

TEST(EventDispatcher, OnceListenerAndScopedListener) {
    EventDispatcher d;
    int once = 0, scoped = 0;
    d.addOnceListener("e", [&](Event&) { ++once; });
    {
        // Leaving the block removes this listener, and the once listener goes after its first
        // call, so the second dispatch reaches neither.
        ScopedListener s = d.addEventListener("e", [&](Event&) { ++scoped; });
        d.dispatchEventWith("e");
    }
    d.dispatchEventWith("e");
    EXPECT_EQ(once, 1);
    EXPECT_EQ(scoped, 1);
}

TEST(EventDispatcher, PreventDefaultIsReported) {
    EventDispatcher d;
    auto h = d.addEventListener("back", [](Event& e) { e.preventDefault(); });
    // The result is false when a listener prevented the default, and true otherwise, even for a
    // type without listeners.
    EXPECT_FALSE(d.dispatchEventWith("back"));
    EXPECT_TRUE(d.dispatchEventWith("other"));
}

TEST(EventDispatcher, AListenerRemovingEveryListenerKeepsWhatItCapturedUntilItReturns) {
    EventDispatcher d;
    std::vector<std::string> seen;
    auto word = std::make_shared<std::string>("still here");
    auto first = d.addEventListener("e", [&d, &seen, word](Event&) {
        d.removeAllEventListeners();  // drops this listener's own entry from the dispatcher
        seen.push_back(*word);
    });
    auto second = d.addEventListener("e", [&](Event&) { seen.push_back("second"); });
    // Leaves the lambda's copy as the only owner of the string. If removal destroyed the running
    // callable at once, *word would read freed memory.
    word.reset();
    d.dispatchEventWith("e");
    d.dispatchEventWith("e");
    EXPECT_EQ(seen, (std::vector<std::string>{"still here"}));
}

TEST(EventDispatcher, HasEventListenerNamesOnlyTheTypesListenedTo) {
    EventDispatcher d;
    EXPECT_FALSE(d.hasEventListener("e"));
    auto h = d.addEventListener("e", [](Event&) {});
    EXPECT_TRUE(d.hasEventListener("e"));
    EXPECT_FALSE(d.hasEventListener("f"));
    h.remove();
    EXPECT_FALSE(d.hasEventListener("e"));
    auto g = d.addEventListener("f", [](Event&) {});
    d.removeEventListeners("f");
    EXPECT_FALSE(d.hasEventListener("f"));
    bool called = false;
    auto late = d.addEventListener("f", [&](Event&) { called = true; });
    d.dispatchEventWith("f");
    EXPECT_TRUE(called);
}
