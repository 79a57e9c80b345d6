/*
 * Checks observable values: when binding and setting call the listeners, how lists are edited, how
 * a value is tied to a property of an object, and how a chain of names is followed through nested
 * objects. A listener is called at once on binding if the value is present, and later when a
 * different value is set or notify is called. Most tests bind a recorder or a counter and compare
 * what it has seen, so the call made at binding has to be counted or cleared.
 */
#include "gaming/support/NaN.hpp"
#include "gaming/binding/BindableTypes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace gaming;

namespace {

using gaming::test_support::NaN;

// Has no content, so two of these can differ only by identity.
struct Thing {};

struct Recorder {
    std::vector<Value> seen;
    // The callback holds a pointer to this recorder, which must therefore stay in place while it
    // can still be called.
    BindingCallback callback() {
        return [this](const BindingEvent& event) { seen.push_back(event.data()); };
    }
};

struct PresentCase {
    const char* name;
    Value value;
    bool present;
};

// Zero, NaN, false and empty text count as absent, but an empty list and any object here count as
// present.
TEST(BindableValueTest, PresentRules) {
    const std::vector<PresentCase> cases{
        {"none", Value(), false},           {"false", Value(false), false},
        {"true", Value(true), true},        {"zero", Value(0), false},
        {"five", Value(5), true},           {"NaN", Value(NaN), false},
        {"empty text", Value(""), false},   {"text", Value("a"), true},
        {"empty list", Value(Value::List{}), true},
        {"object", Value(std::make_shared<Thing>()), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.present(), c.present) << c.name;
        // Binding calls at once exactly when the value is present.
        Bindable cell(c.value);
        Recorder recorder;
        cell.bindListener(recorder.callback());
        EXPECT_EQ(recorder.seen.size(), c.present ? 1u : 0u) << c.name;
    }
}

struct ChangeCase {
    const char* name;
    Value from;
    Value to;
    bool announced;
};

TEST(BindableValueTest, SetValueAnnouncesOnlyDifferentValues) {
    const auto object = std::make_shared<Thing>();
    // Kept in one variable so that the "same list" case passes the same list twice. Lists are
    // compared by identity, so an equal but newly built one is announced.
    const Value list(Value::List{Value(1)});
    // NaN is not equal to itself, so setting it again is announced. False and 0 differ in type,
    // which is enough for a change.
    const std::vector<ChangeCase> cases{
        {"same boolean", Value(false), Value(false), false},
        {"other boolean", Value(false), Value(true), true},
        {"same number", Value(3), Value(3), false},
        {"NaN over NaN", Value(NaN), Value(NaN), true},
        {"same text", Value("a"), Value("a"), false},
        {"other text", Value("a"), Value("b"), true},
        {"number over boolean", Value(false), Value(0), true},
        {"same object", Value(object), Value(object), false},
        {"other object", Value(object), Value(std::make_shared<Thing>()), true},
        {"same list", list, list, false},
        {"equal but new list", list, Value(Value::List{Value(1)}), true},
        {"none over none", Value(), Value(), false},
    };
    for (const auto& c : cases) {
        Bindable cell(c.from);
        int calls = 0;
        cell.bindListener([&](const BindingEvent&) { ++calls; });
        // Drops the call made at binding: starting from "a", for example, the count is already 1
        // here.
        calls = 0;
        cell.setValue(c.to);
        EXPECT_EQ(calls, c.announced ? 1 : 0) << c.name;
    }
}

TEST(BindableTest, TypedCellsStartWithTheirDefaults) {
    EXPECT_FALSE(BindableBoolean().value());
    EXPECT_TRUE(std::isnan(BindableNumber().value()));
    EXPECT_TRUE(BindableObject().value().isNone());
    EXPECT_TRUE(BindableArray().value().empty());
}

TEST(BindableTest, NumberBindingAnnouncesAtOnceOnlyWhenPresent) {
    BindableNumber zero(0);
    Recorder quiet;
    zero.bindListener(quiet.callback());
    EXPECT_TRUE(quiet.seen.empty());
    zero.setValue(5);
    ASSERT_EQ(quiet.seen.size(), 1u);
    EXPECT_EQ(quiet.seen[0].asNumber(), 5);

    BindableNumber five(5);
    Recorder atOnce;
    five.bindListener(atOnce.callback());
    ASSERT_EQ(atOnce.seen.size(), 1u);
    EXPECT_EQ(atOnce.seen[0].asNumber(), 5);
}

// The count of 2 is one call at binding and one from notify. After unbinding, neither a change nor
// notify adds to it.
TEST(BindableTest, NotifyAnnouncesUnchangedValueAndUnbindStops) {
    BindableBoolean flag(true);
    Recorder recorder;
    auto listener = flag.bindListener(recorder.callback());
    flag.notify();
    EXPECT_EQ(recorder.seen.size(), 2u);
    flag.unbindListener(listener);
    flag.setValue(false);
    flag.notify();
    EXPECT_EQ(recorder.seen.size(), 2u);
}

// The first listener removes the second while the change is being announced, and the second must
// then be skipped in that same round. The number starts as NaN, so neither binding calls a
// listener and `second` is set before it is used.
TEST(BindableTest, ListenerUnbindingAnotherDuringAnnouncementIsSafe) {
    BindableNumber number;
    int secondCalls = 0;
    BindingListener second;
    number.bindListener([&](const BindingEvent&) { number.unbindListener(second); });
    second = number.bindListener([&](const BindingEvent&) { ++secondCalls; });
    number.setValue(1);
    EXPECT_EQ(secondCalls, 0);
}

// A target that stores properties by name and answers NaN for one that was not set. The
// std::less<> comparator lets find take a string_view without building a string.
struct Host : platform::PropertyTarget {
    std::map<std::string, double, std::less<>> values;
    double getProperty(std::string_view name) const override {
        auto it = values.find(name);
        return it == values.end() ? NaN : it->second;
    }
    void setProperty(std::string_view name, double value) override { values[std::string(name)] = value; }
};

TEST(BindableTest, BindPropertyAssignsUntilUnbound) {
    auto host = std::make_shared<Host>();
    BindableNumber number(7);
    auto listener = number.bindProperty(host, "alpha");
    EXPECT_EQ(host->values["alpha"], 7);
    number.setValue(0.5);
    EXPECT_EQ(host->values["alpha"], 0.5);
    number.unbindListener(listener);
    number.setValue(0.25);
    EXPECT_EQ(host->values["alpha"], 0.5);
}

// Text can't become a property's number, so nothing is written, not even at binding. The binding
// does not keep the host alive.
TEST(BindableTest, BindPropertyIgnoresValuesThatCannotBeAssignedAndAGoneHost) {
    auto host = std::make_shared<Host>();
    Bindable cell(Value("text"));
    cell.bindProperty(host, "alpha");
    EXPECT_TRUE(host->values.empty());
    host.reset();
    cell.setValue(3);  // the host is gone: nothing to assign, nothing fails
}

TEST(BindableArrayTest, ReadingGivesACopy) {
    BindableArray array(Value::List{Value(1), Value(2)});
    Recorder recorder;
    array.bindListener(recorder.callback());
    // The copy grows to three items while the bindable keeps two and announces nothing; the one
    // call seen is from binding.
    auto copy = array.value();
    copy.push_back(Value(3));
    EXPECT_EQ(array.length(), 2u);
    EXPECT_EQ(recorder.seen.size(), 1u);
}

// Each edit is announced once, however many items it handles: one call at binding, then add,
// addAt, remove and two setLength calls make 6. Growing the list fills it with none values, and
// shrinking cuts off its end.
TEST(BindableArrayTest, EditsAnnounceWithAutoUpdate) {
    BindableArray array;
    Recorder recorder;
    array.bindListener(recorder.callback());  // an empty list is present
    ASSERT_EQ(recorder.seen.size(), 1u);
    array.add(1, 2, 3);
    array.addAt(Value(0), 0);
    array.remove(2);
    EXPECT_EQ(array.value(), (Value::List{Value(0), Value(1), Value(3)}));
    array.setLength(5);
    EXPECT_EQ(array.length(), 5u);
    EXPECT_TRUE(array.value()[4].isNone());
    array.setLength(1);
    EXPECT_EQ(array.value(), Value::List{Value(0)});
    EXPECT_EQ(recorder.seen.size(), 6u);
    EXPECT_EQ(recorder.seen.back().asList().size(), 1u);
}

TEST(BindableArrayTest, WithoutAutoUpdateEditsAreSilentUntilNotify) {
    BindableArray array;
    array.setAutoUpdate(false);
    Recorder recorder;
    array.bindListener(recorder.callback());
    // An empty list is present, so binding has already made a call that must not count as an edit.
    recorder.seen.clear();
    array.add(std::string("a"));
    EXPECT_TRUE(recorder.seen.empty());
    array.notify();
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].asList().at(0).asText(), "a");
}

// Items are removed by value, not by position. An object matches only itself, so a new Thing does
// not match the one kept.
TEST(BindableArrayTest, RemovingAMissingItemLeavesTheListAsItWas) {
    const auto kept = std::make_shared<Thing>();
    BindableArray array(Value::List{Value(kept), Value(1)});
    array.remove(std::make_shared<Thing>(), 2);
    EXPECT_EQ(array.length(), 2u);
    array.remove(kept);
    EXPECT_EQ(array.value(), Value::List{Value(1)});
}

// An object offering its bindables by name, for chains.
struct Node : IBindableSource {
    std::map<std::string, std::shared_ptr<Bindable>, std::less<>> cells;
    // Returns null for an unknown name, which a chain has to cope with.
    std::shared_ptr<Bindable> bindableProperty(std::string_view name) const override {
        auto it = cells.find(name);
        return it == cells.end() ? nullptr : it->second;
    }
};

// Follows outer, then "a", then "b" down to a leaf. A change at any level must reach the listener
// at the end: a new outer value, a new middle object or a new number in the leaf.
TEST(BindingChainTest, ChainFollowsEveryLevelAndReannounces) {
    auto leaf = std::make_shared<Bindable>(Value(1));
    auto middle = std::make_shared<Node>();
    middle->cells["b"] = leaf;
    auto middleCell = std::make_shared<Bindable>(Value(middle));
    auto outerValue = std::make_shared<Node>();
    outerValue->cells["a"] = middleCell;

    Bindable outer;
    auto linkA = outer.next("a");
    auto linkB = linkA->next("b");
    Recorder recorder;
    linkB->bindListener(recorder.callback());
    EXPECT_TRUE(recorder.seen.empty());  // a link is first filled by the outer value's next change

    outer.setValue(outerValue);
    ASSERT_FALSE(recorder.seen.empty());
    EXPECT_EQ(recorder.seen.back().asNumber(), 1);
    EXPECT_EQ(linkA->inner(), middleCell);

    leaf->setValue(2);
    EXPECT_EQ(recorder.seen.back().asNumber(), 2);

    // Replacing the middle level moves the chain to the new leaf, and the old one falls silent.
    auto otherLeaf = std::make_shared<Bindable>(Value(10));
    auto otherMiddle = std::make_shared<Node>();
    otherMiddle->cells["b"] = otherLeaf;
    middleCell->setValue(otherMiddle);
    EXPECT_EQ(recorder.seen.back().asNumber(), 10);
    // Taken after the switch to the new leaf, so that a change of the old one would show as an
    // extra call.
    const auto count = recorder.seen.size();
    leaf->setValue(3);
    EXPECT_EQ(recorder.seen.size(), count);
    otherLeaf->setValue(11);
    EXPECT_EQ(recorder.seen.back().asNumber(), 11);
}

// The first value has no cell named "missing", and the second is a number with no cells at all.
// Both leave the link without an inner bindable.
TEST(BindingChainTest, AFailingLookupIsIgnored) {
    Bindable outer;
    auto link = outer.next("missing");
    outer.setValue(std::make_shared<Node>());
    outer.setValue(5);
    EXPECT_EQ(link->inner(), nullptr);
}

}  // namespace
