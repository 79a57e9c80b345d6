// The characters' pools tell the trace whenever one holds more than ever before, which is how a
// long run finds a pool that grows without bound; a pool in steady use says nothing more.

#include "support/TraceRecorder.hpp"

#include "gaming/core/Factory.hpp"

#include <gtest/gtest.h>

using game_test::TraceRecorder;

namespace {

struct Character {
    virtual ~Character() = default;
};
struct Bee : Character {};

struct Pools : ::testing::Test {
    Pools() { pools.registerType("bee", gaming::ClassFactory<Bee>()); }

    // The pool's "poolGrew" lines so far, as [size, free].
    std::vector<std::pair<int, int>> grew() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& line : trace.events("poolGrew")) {
            EXPECT_EQ(line["pool"], "bee");
            out.emplace_back(line["size"].get<int>(), line["free"].get<int>());
        }
        return out;
    }

    TraceRecorder trace;
    gaming::Factory<Character> pools;
};

}  // namespace

TEST_F(Pools, EachNewHighOfMadeOrFreeIsTracedOnce) {
    auto a = pools.getItem("bee");
    auto b = pools.getItem("bee");
    EXPECT_EQ(grew(), (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}}));
    pools.cacheItem("bee", std::move(a));
    pools.cacheItem("bee", std::move(b));
    EXPECT_EQ(pools.madeCount("bee"), 2u);
    EXPECT_EQ(grew(), (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {2, 1}, {2, 2}}));

    // Taken and given back over and over, the pool holds no more than before and says nothing.
    for (int round = 0; round < 50; ++round) {
        auto c = pools.getItem("bee");
        auto d = pools.getItem("bee");
        pools.cacheItem("bee", std::move(d));
        pools.cacheItem("bee", std::move(c));
    }
    EXPECT_EQ(pools.madeCount("bee"), 2u);
    EXPECT_EQ(grew().size(), 4u);
}

TEST_F(Pools, APoolWhoseCharactersNeverComeBackSaysSoAtEveryNewOne) {
    std::vector<std::shared_ptr<Character>> kept;
    for (int i = 0; i < 30; ++i) kept.push_back(pools.getItem("bee"));
    const auto lines = grew();
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines.back(), std::make_pair(30, 0));
    EXPECT_EQ(pools.madeCount("bee"), 30u);
}

TEST_F(Pools, ARegisteredAgainPoolStartsItsCountsAfresh) {
    auto a = pools.getItem("bee");
    pools.registerType("bee", gaming::ClassFactory<Bee>());
    EXPECT_EQ(pools.madeCount("bee"), 0u);
    auto b = pools.getItem("bee");
    EXPECT_EQ(grew(), (std::vector<std::pair<int, int>>{{1, 0}, {1, 0}}));
    EXPECT_EQ(pools.madeCount("nothing"), 0u);
}
