/*
 * Checks how a recipe builds objects and how a factory pools them by name. A ClassFactory stores
 * constructor arguments, assignments and calls, and replays them on a new object at newInstance().
 * A Factory maps a name to such a recipe and hands out a cached instance if one is waiting, or a
 * new one otherwise. Item serves as the product: its journal records the order in which the recipe
 * touched it.
 */
#include "gaming/core/Factory.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace gaming;

namespace {

struct Part {
    static inline int made = 0;
    Part() { ++made; }
};

struct Item : platform::PropertyTarget {
    Item() = default;
    Item(std::string name, int size) : name(std::move(name)), size(size) {}
    std::string name = "plain";
    int size = 0;
    std::shared_ptr<Part> part;
    std::vector<std::string> journal;
    std::map<std::string, double, std::less<>> props;

    void remember(const std::string& entry) { journal.push_back(entry); }
    double getProperty(std::string_view name) const override {
        // The map's std::less<> comparator lets find() take a string_view directly. Without it a
        // std::string would have to be built for the lookup.
        auto it = props.find(name);
        return it == props.end() ? 0 : it->second;
    }
    void setProperty(std::string_view name, double value) override {
        props[std::string(name)] = value;
        // Writes by name leave a trace here, while writes through a member pointer such as
        // &Item::size bypass this method and leave none.
        journal.push_back("set " + std::string(name));
    }
};

struct Special : Item {
    using Item::Item;
};

// The call is recorded first on purpose. The journal still reads "set alpha" and then "called", so
// assignments run before calls whatever the order of recording. Size starts at 3 from the
// constructor and ends at 9, so assignments also run after construction.
TEST(ClassFactoryTest, ReplaysConstructorArgumentsAssignmentsThenCalls) {
    ClassFactory<Item> recipe(std::string("bug"), 3);
    recipe.call(&Item::remember, std::string("called"));
    recipe.assign("alpha", 0.5);
    recipe.assign(&Item::size, 9);
    auto item = recipe.newInstance();
    EXPECT_EQ(item->name, "bug");
    EXPECT_EQ(item->size, 9);
    EXPECT_EQ(item->props["alpha"], 0.5);
    EXPECT_EQ(item->journal, (std::vector<std::string>{"set alpha", "called"}));
}

TEST(ClassFactoryTest, ARecipeValueGivesEveryInstanceItsOwnObject) {
    ClassFactory<Item> recipe;
    // The value assigned is itself a recipe, so it is run again for each new Item instead of one
    // Part being shared by both.
    recipe.assign(&Item::part, ClassFactory<Part>());
    auto a = recipe.newInstance();
    auto b = recipe.newInstance();
    ASSERT_TRUE(a->part && b->part);
    EXPECT_NE(a->part, b->part);
    EXPECT_NE(a, b);
}

struct Many {
    // The defaulted last parameter lets Many itself be built from ten or eleven ints. The refusal
    // of eleven below therefore comes from ClassFactory, not from Many.
    explicit Many(int, int, int, int, int, int, int, int, int, int, int = 0) {}
};

TEST(ClassFactoryTest, AtMostTenConstructorArguments) {
    static_assert(std::is_constructible_v<ClassFactory<Many>, int, int, int, int, int, int, int, int, int, int>);
    static_assert(
        !std::is_constructible_v<ClassFactory<Many>, int, int, int, int, int, int, int, int, int, int, int>);
    EXPECT_NE(ClassFactory<Many>(1, 2, 3, 4, 5, 6, 7, 8, 9, 10).newInstance(), nullptr);
}

TEST(FactoryTest, PoolsAreLastInFirstOut) {
    Factory<Item> factory;
    factory.registerType("bug", ClassFactory<Item>());
    auto a = factory.getItem("bug");
    auto b = factory.getItem("bug");
    EXPECT_NE(a, b);  // an empty cache makes a new instance each time
    factory.cacheItem("bug", a);
    factory.cacheItem("bug", b);
    EXPECT_EQ(factory.getItem("bug"), b);
    EXPECT_EQ(factory.getItem("bug"), a);
    // The pool is empty again here. The test still holds a, so a new object cannot reuse its
    // address and the comparison is reliable.
    EXPECT_NE(factory.getItem("bug"), a);
}

TEST(FactoryTest, ReturnsInstancesAsCachedWithoutReset) {
    Factory<Item> factory;
    factory.registerType("bug", ClassFactory<Item>());
    auto item = factory.getItem("bug");
    item->size = 42;
    factory.cacheItem("bug", item);
    EXPECT_EQ(factory.getItem("bug")->size, 42);
}

TEST(FactoryTest, UnregisteredNamesGiveNothingAndTakeNothing) {
    Factory<Item> factory;
    EXPECT_EQ(factory.getItem("ghost"), nullptr);
    // Caching under an unknown name drops the item and does not create an entry, hence the count
    // of 0.
    factory.cacheItem("ghost", std::make_shared<Item>());
    EXPECT_EQ(factory.cachedCount("ghost"), 0u);
    EXPECT_EQ(factory.getItem("ghost"), nullptr);
}

TEST(FactoryTest, RegisteringAgainDropsTheCache) {
    Factory<Item> factory;
    factory.registerType("bug", ClassFactory<Item>());
    auto cached = factory.getItem("bug");
    factory.cacheItem("bug", cached);
    factory.registerType("bug", ClassFactory<Special>(std::string("special"), 1));
    auto fresh = factory.getItem("bug");
    EXPECT_NE(fresh, cached);
    EXPECT_EQ(fresh->name, "special");
}

}  // namespace
