/*
 * Pins down how an asset manager moves between states by journaling the order in which fake
 * bundles are told to load and unload. The fixture builds states out of fresh bundles, remembers
 * the bundles in creation order, and drives a virtual-time runtime so that a completion can be
 * tied to one frame. A load stays pending until the test finishes it, so a journal entry proves a
 * request and not an arrival. Tests with a setup switch usually clear the journal after it, so
 * that the expectations name just the calls of the step under test.
 */
#include "pindra/assets/AssetManager.hpp"
#include "pindra/assets/AssetState.hpp"
#include "pindra/async/Completer.hpp"

#include "platform/core/Runtime.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace pindra;

namespace {

using Journal = std::vector<std::string>;

// A bundle handle whose loads finish when the test says so; handles of one name share nothing
// but the name, as the real bundles' handles share only their type's registry.
class FakeBundle : public IAssetBundle {
public:
    FakeBundle(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}

    // Each load replaces the pending completer, so finishLoad() answers the latest load of this
    // handle.
    FuturePtr load() override {
        journal_.push_back("load " + name_);
        pending_ = std::make_shared<Completer>();
        return pending_->future();
    }
    void unload() override { journal_.push_back("unload " + name_); }
    std::string name() const override { return name_; }

    // Does nothing for a bundle that was never loaded, which lets finishAllLoads() sweep over
    // states not yet switched to. The completer is kept afterwards, so a second sweep completes it
    // again.
    void finishLoad() {
        if (pending_) pending_->complete();
    }

private:
    std::string name_;
    Journal& journal_;
    std::shared_ptr<Completer> pending_;
};

class AssetManagerTest : public ::testing::Test {
protected:
    platform::RuntimeOptions options() {
        platform::RuntimeOptions o;
        o.virtualTime = true;
        o.frameRate = 100;
        return o;
    }

    // The elements of a braced list are evaluated left to right, so made_ follows the order of the
    // states' bundle lists: after menuState(), made_[0] is MenuTextures and made_[2] is
    // GameSoundBundle.
    std::shared_ptr<FakeBundle> bundle(const std::string& name) {
        auto made = std::make_shared<FakeBundle>(name, journal);
        made_.push_back(made);
        return made;
    }
    void finishAllLoads() {
        for (auto& b : made_) b->finishLoad();
    }
    // Whether the future completes within the next frame.
    bool completesByNextFrame(const FuturePtr& future) {
        bool done = false;
        future->then([&] { done = true; });
        rt.runFrame();
        return done;
    }
    // Each call makes new handles. CommonTextures here and in gameState() are two objects with one
    // name, so a switch can find what the states have in common only by name.
    AssetStatePtr menuState() {
        return std::make_shared<AssetState>(
            "menuState", std::vector<AssetBundlePtr>{bundle("MenuTextures"), bundle("CommonTextures"), bundle("GameSoundBundle")});
    }
    AssetStatePtr gameState() {
        return std::make_shared<AssetState>(
            "gameState", std::vector<AssetBundlePtr>{bundle("GameTextures"), bundle("CommonTextures"), bundle("GameSoundBundle")});
    }

    // Built first, so options() runs before journal and made_ exist and must not touch them.
    platform::Runtime rt{options()};
    Journal journal;
    std::vector<std::shared_ptr<FakeBundle>> made_;
};

}  // namespace

TEST_F(AssetManagerTest, FirstSwitchLoadsEveryBundleAndCompletesWhenAllHaveLoaded) {
    auto menu = menuState();
    AssetManager manager({menu});
    bool done = false;
    manager.switchToState(menu)->then([&] { done = true; });
    EXPECT_EQ(journal, (Journal{"load MenuTextures", "load CommonTextures", "load GameSoundBundle"}));
    // Two of the three loads are not enough. The last one completes the switch within finishLoad()
    // itself, with no frame run in between.
    made_[0]->finishLoad();
    made_[1]->finishLoad();
    EXPECT_FALSE(done);
    made_[2]->finishLoad();
    EXPECT_TRUE(done);
    EXPECT_EQ(manager.currentState(), menu);
}

TEST_F(AssetManagerTest, SwitchUnloadsOnlyWhatTheNewStateLacksBeforeLoading) {
    auto menu = menuState();
    auto game = gameState();
    AssetManager manager({menu, game});
    manager.switchToStateName("menuState");
    finishAllLoads();
    journal.clear();
    manager.switchToStateName("gameState");
    // By name the states differ in MenuTextures alone, so that is the one unload, and it comes
    // first. The two shared names are still asked to load, through the new state's own handles.
    EXPECT_EQ(journal, (Journal{"unload MenuTextures", "load GameTextures", "load CommonTextures",
                                "load GameSoundBundle"}));
    // The new state is current as soon as the switch is made; none of its loads has finished here.
    EXPECT_EQ(manager.currentState(), game);
}

TEST_F(AssetManagerTest, SwitchingToTheCurrentStateTouchesNoBundle) {
    auto menu = menuState();
    AssetManager manager({menu});
    manager.switchToState(menu);
    finishAllLoads();
    journal.clear();
    EXPECT_TRUE(completesByNextFrame(manager.switchToState(menu)));
    EXPECT_TRUE(completesByNextFrame(manager.switchToStateName("menuState")));
    EXPECT_TRUE(completesByNextFrame(manager.switchToStateIndex(0)));
    EXPECT_TRUE(journal.empty());
}

TEST_F(AssetManagerTest, UnknownNameUnloadsTheCurrentStateAndLeavesNone) {
    AssetManager manager({menuState()});
    manager.switchToStateIndex(0);
    finishAllLoads();
    journal.clear();
    // An unknown name acts as a switch to no state: everything is let go, and the future still
    // completes.
    EXPECT_TRUE(completesByNextFrame(manager.switchToStateName("creditsState")));
    EXPECT_EQ(journal, (Journal{"unload MenuTextures", "unload CommonTextures", "unload GameSoundBundle"}));
    EXPECT_EQ(manager.currentState(), nullptr);
}

TEST_F(AssetManagerTest, SwitchByIndex) {
    auto menu = menuState();
    auto game = gameState();
    AssetManager manager({menu, game});
    // With no current state, -1 has nothing to unload, yet its future completes like the others.
    EXPECT_TRUE(completesByNextFrame(manager.switchToStateIndex(-1)));
    EXPECT_TRUE(journal.empty());
    manager.switchToStateIndex(1);
    EXPECT_EQ(manager.currentState(), game);
    finishAllLoads();
    journal.clear();
    // Two states are registered, so 7 is past the end and works like an unknown name.
    EXPECT_TRUE(completesByNextFrame(manager.switchToStateIndex(7)));
    EXPECT_EQ(journal, (Journal{"unload GameTextures", "unload CommonTextures", "unload GameSoundBundle"}));
    EXPECT_EQ(manager.currentState(), nullptr);
}

TEST_F(AssetManagerTest, UnregisteredStateCanBeSwitchedTo) {
    AssetManager manager;
    auto loose = menuState();
    manager.switchToState(loose);
    EXPECT_EQ(manager.currentState(), loose);
    EXPECT_EQ(journal.size(), 3u);
    journal.clear();
    // The index matches the current one, so this counts as staying put: the loose state keeps its
    // bundles, where index 7 in the test above drops them.
    EXPECT_TRUE(completesByNextFrame(manager.switchToStateIndex(-1)));  // not registered: its index is -1
    EXPECT_TRUE(journal.empty());
}

TEST_F(AssetManagerTest, StateWithoutBundlesLoadsOnTheNextFrame) {
    auto empty = std::make_shared<AssetState>("blackState");
    AssetManager manager({empty});
    // There is no load to wait for, so the completion must come from the manager or the state, or
    // callers would wait forever.
    EXPECT_TRUE(completesByNextFrame(manager.switchToState(empty)));
}

TEST_F(AssetManagerTest, BundleListedTwiceAndDroppedIsUnloadedTwice) {
    auto twice = bundle("MenuTextures");
    auto old = std::make_shared<AssetState>("old", std::vector<AssetBundlePtr>{twice, twice});
    auto next = std::make_shared<AssetState>("next", std::vector<AssetBundlePtr>{bundle("GameTextures")});
    AssetManager manager({old, next});
    manager.switchToState(old);
    journal.clear();
    manager.switchToState(next);
    // Names are not merged: each entry of the old list that the new state lacks gets its own
    // unload.
    EXPECT_EQ(journal, (Journal{"unload MenuTextures", "unload MenuTextures", "load GameTextures"}));
}

TEST_F(AssetManagerTest, DisabledManagerSwitchesAndUnloadsButLoadsNothing) {
    auto menu = menuState();
    auto game = gameState();
    AssetManager manager({menu, game});
    manager.switchToState(menu);
    finishAllLoads();
    journal.clear();
    manager.setEnabled(false);
    EXPECT_TRUE(completesByNextFrame(manager.switchToState(game)));
    // Disabling holds back loads only. The release of MenuTextures still goes out and the current
    // state still changes.
    EXPECT_EQ(journal, Journal{"unload MenuTextures"});
    EXPECT_EQ(manager.currentState(), game);
    EXPECT_TRUE(completesByNextFrame(manager.loadCurrentState()));
    EXPECT_EQ(journal.size(), 1u);

    manager.setEnabled(true);
    bool reloaded = false;
    manager.loadCurrentState()->then([&] { reloaded = true; });
    // The one unload from before plus the three loads of the game state make four.
    EXPECT_EQ(journal.size(), 4u);
    finishAllLoads();
    EXPECT_TRUE(reloaded);
}

TEST_F(AssetManagerTest, LoadCurrentStateWithoutOneCompletesOnTheNextFrame) {
    AssetManager manager;
    EXPECT_TRUE(completesByNextFrame(manager.loadCurrentState()));
}

TEST_F(AssetManagerTest, ReleasingTheCurrentStateKeepsItCurrent) {
    auto menu = menuState();
    AssetManager manager({menu});
    manager.switchToState(menu);
    journal.clear();
    // Releasing unloads the bundles but does not clear the state, so a current state does not
    // imply loaded bundles.
    manager.releaseCurrentState();
    EXPECT_EQ(journal, (Journal{"unload MenuTextures", "unload CommonTextures", "unload GameSoundBundle"}));
    EXPECT_EQ(manager.currentState(), menu);
}

TEST_F(AssetManagerTest, RegistersEachStateOnceByIdentity) {
    auto menu = menuState();
    auto sameName = menuState();
    AssetManager manager({menu, menu});
    manager.addState(sameName);
    // Adds to the list instead of replacing it: sameName stays, menu is already there and the null
    // is skipped, which leaves two states.
    manager.setStates({menu, nullptr});
    const auto states = manager.getStates();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0], menu);
    EXPECT_EQ(states[1], sameName);
    // The first registered state of a name wins.
    manager.switchToStateName("menuState");
    EXPECT_EQ(manager.currentState(), menu);
}

TEST_F(AssetManagerTest, AssetStateBundleListAddsInOrderAndHandsOutCopies) {
    AssetState state("s", {bundle("A")});
    // Appends as well, in spite of its name: A stays in front of B and C. Clearing the returned
    // copy below leaves the state's own list whole.
    state.setBundles({bundle("B"), bundle("C")});
    state.addBundle(bundle("D"));
    auto copy = state.getBundles();
    copy.clear();
    std::vector<std::string> names;
    for (const auto& b : state.getBundles()) names.push_back(b->name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "D"}));
}
