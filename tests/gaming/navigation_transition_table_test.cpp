/*
 * Checks how a transition table picks a transition for a trigger, a current state and a target,
 * and how it finds the target when only the trigger and the state are known. Tables are built from
 * short lists of keys, and each entry is labelled with its position in the list, so an expected
 * value of 2 means that the third key won. The choice cases run through one parameterised test,
 * while target lookup and null entries have plain tests.
 */
#include "gaming/navigation/TransitionTable.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace gaming;

namespace {

// Only the key matters to the table; `label` tells the matches apart.
class KeyedTransition : public ITransition {
public:
    KeyedTransition(std::string trigger, std::string from, std::string to, std::string label)
        : trigger_(std::move(trigger)), from_(std::move(from)), to_(std::move(to)), label(std::move(label)) {}
    const std::string& trigger() const override { return trigger_; }
    void setTrigger(std::string value) override { trigger_ = std::move(value); }
    const std::string& fromState() const override { return from_; }
    void setFromState(std::string value) override { from_ = std::move(value); }
    const std::string& toState() const override { return to_; }
    void setToState(std::string value) override { to_ = std::move(value); }
    void setNavigator(ViewNavigator*) override {}
    bool isPlaying() const override { return false; }
    void play(ViewStatePtr, ViewStatePtr, TransitionCallback, CompleteArgs) override {}
    void end() override {}

    std::string trigger_, from_, to_;
    std::string label;
};

struct Key {
    const char* trigger;
    const char* from;
    const char* to;
};

// Entries are added in list order, which the case with two equal keys relies on.
TransitionTable tableOf(const std::vector<Key>& keys) {
    TransitionTable table;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        table.add(std::make_shared<KeyedTransition>(keys[i].trigger, keys[i].from, keys[i].to, std::to_string(i)));
    }
    return table;
}

// The cast is unchecked, so it holds only for tables filled by tableOf; an empty pointer reads as
// none.
std::string labelOf(const TransitionPtr& transition) {
    return transition ? static_cast<KeyedTransition&>(*transition).label : "none";
}

struct ChooseCase {
    const char* name;
    std::vector<Key> keys;
    // nullopt means that there is no current state, which differs from an empty name: keys with an
    // empty from do not match it.
    std::optional<std::string> from;
    std::string target;
    std::string expected;
};

class TransitionChoice : public ::testing::TestWithParam<ChooseCase> {};

}  // namespace

TEST_P(TransitionChoice, FollowsTheOrderOfTries) {
    const auto& c = GetParam();
    const TransitionTable table = tableOf(c.keys);
    EXPECT_EQ(labelOf(table.choose("go", c.from, c.target)), c.expected);
}

// The first four cases drop the winner each time: a to b wins with label 3, then * to b with 2,
// then a to * with 1, then * to * with 0. Without a current state only * to b can match, so even *
// to * gives none.
INSTANTIATE_TEST_SUITE_P(
    Lookup, TransitionChoice,
    ::testing::Values(
        ChooseCase{"ExactKeyBeatsEveryWildcard",
                   {{"go", "*", "*"}, {"go", "a", "*"}, {"go", "*", "b"}, {"go", "a", "b"}}, "a", "b", "3"},
        ChooseCase{"AnyFromWithTheTargetBeatsTheCurrentWithAnyTarget",
                   {{"go", "*", "*"}, {"go", "a", "*"}, {"go", "*", "b"}}, "a", "b", "2"},
        ChooseCase{"CurrentWithAnyTargetBeatsAllWildcards", {{"go", "*", "*"}, {"go", "a", "*"}}, "a", "b", "1"},
        ChooseCase{"AllWildcardsLast", {{"go", "*", "*"}, {"other", "a", "b"}}, "a", "b", "0"},
        ChooseCase{"FirstRegisteredWinsAmongEqualKeys", {{"go", "a", "b"}, {"go", "a", "b"}}, "a", "b", "0"},
        ChooseCase{"OtherTriggersNeverMatch", {{"back", "a", "b"}}, "a", "b", "none"},
        ChooseCase{"WithoutCurrentStateOnlyAnyFromWithTheTarget",
                   {{"go", "*", "*"}, {"go", "", "*"}, {"go", "", "b"}}, std::nullopt, "b", "none"},
        ChooseCase{"WithoutCurrentStateAnyFromMatches", {{"go", "*", "*"}, {"go", "*", "b"}}, std::nullopt, "b", "1"},
        ChooseCase{"StarInTheQueryIsAnOrdinaryText", {{"go", "a", "b"}}, "*", "*", "none"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransitionTarget, CurrentStateFirstThenAnyFrom) {
    const TransitionTable table =
        tableOf({{"back", "*", "menu"}, {"back", "game", "score"}, {"back", "game", "credits"}});
    // The * row is registered first, yet the rows from game go before it, and score is the earlier
    // of those two.
    EXPECT_EQ(table.resolveTarget("back", "game"), "score");
    // No row starts from credits, so the * row answers.
    EXPECT_EQ(table.resolveTarget("back", "credits"), "menu");
}

TEST(TransitionTarget, NoneWithoutTransitionForTheTrigger) {
    const TransitionTable table = tableOf({{"back", "game", "menu"}});
    // The trigger exists, but its only row starts from game and there is no * row to fall back on.
    EXPECT_EQ(table.resolveTarget("back", "menu"), std::nullopt);
    EXPECT_EQ(table.resolveTarget("deactivate", "game"), std::nullopt);
}

TEST(TransitionTable, IgnoresAMissingTransition) {
    TransitionTable table;
    table.add(nullptr);
    EXPECT_EQ(table.size(), 0u);
}
