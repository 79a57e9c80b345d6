// The automatic player on the real game screen, touching only through the pointer queue as a
// person's fingers do: each help overlay completed by its taught action, the skill's reaction
// time and fingers, and a game defended with its kills counted by kind.

#include "game/play/MegaKillButton.hpp"
#include "game/play/enemies/Bug2View.hpp"
#include "game/play/help/HelpView5.hpp"
#include "game/play/help/HelpView6.hpp"
#include "game/play/help/HelpView7.hpp"
#include "game/qa/AutoPlayer.hpp"

#include "support/EnemyKindTest.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <new>
#include <regex>

using namespace game_test;
using game::qa::AutoPlayer;
using game::qa::Skill;

namespace {

// The player's touches reach the stage at each frame's input step, as the device's do.
template <class Fixture>
class WithPlayer : public Fixture {
protected:
    struct Report {
        double atMs;
        platform::PointerEvent event;
    };

    WithPlayer() {
        input_ = this->rt.addPhaseHandler(platform::FramePhase::Input, [this](double) {
            const auto reports = this->rt.pointers().take();
            for (const auto& r : reports) log.push_back({this->rt.msSinceLaunch(), r});
            this->touches.process(reports, this->stage.get());
        });
    }
    ~WithPlayer() override { this->rt.removePhaseHandler(input_); }

    void playAt(int level) {
        player = std::make_unique<AutoPlayer>(
            this->rt, [this] { return blind ? nullptr : this->stage.get(); },
            [this](const platform::PointerEvent& touch) { this->rt.pointers().push(touch); }, Skill::ofLevel(level), 3);
    }
    // The most touches down at once over the log.
    int mostDownAtOnce() const {
        std::map<int, bool> down;
        int most = 0;
        for (const Report& r : log) {
            down[r.event.id] = r.event.kind == platform::PointerEvent::Kind::Down ||
                               (down[r.event.id] && r.event.kind == platform::PointerEvent::Kind::Move);
            int now = 0;
            for (const auto& [id, isDown] : down) now += isDown;
            most = std::max(most, now);
        }
        return most;
    }

    std::unique_ptr<AutoPlayer> player;
    std::vector<Report> log;
    // While set, the player sees no screen, and remembers what it saw last.
    bool blind = false;

private:
    std::uint64_t input_ = 0;
};

using PlayerOnTheField = WithPlayer<EnemyKindTest>;
using PlayerInAGame = WithPlayer<GameViewTest>;

struct HelpCase {
    int help;
    const char* enemy;  // what brings the overlay up, none for the overlays shown here directly
    const char* kind;   // what the taught action kills
};

class EveryHelp : public PlayerOnTheField, public ::testing::WithParamInterface<std::tuple<HelpCase, int>> {};

TEST_P(EveryHelp, IsCompletedByTheActionItTeaches) {
    const auto& [c, level] = GetParam();
    forgetHelp(c.help);
    playAt(level);
    if (c.enemy) {
        ASSERT_TRUE(enter(c.enemy));
    } else if (c.help == game::HelpView5::NUMBER) {
        std::make_shared<game::HelpView5>(*game)->show(game);
    } else if (c.help == game::HelpView7::NUMBER) {
        std::make_shared<game::HelpView7>(*game)->show(
            std::dynamic_pointer_cast<gaming::Sprite>(game->megaKillButton().shared_from_this()));
    }
    // Only the overlay's dismissal marks its help learned.
    playUntil([&] { return model->helpShowed(c.help) && (!c.kind || player->kills(c.kind) > 0); }, 15000);
    EXPECT_TRUE(model->helpShowed(c.help));
    EXPECT_FALSE(model->pause().value());
    if (c.kind) {
        EXPECT_EQ(player->kills(c.kind), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AutoPlayer, EveryHelp,
    ::testing::Combine(::testing::Values(HelpCase{1, nullptr, nullptr}, HelpCase{2, "bug1", "bug1"},
                                         HelpCase{3, "flyBug1", "flyBug1"}, HelpCase{4, "spider1", "spider1"},
                                         HelpCase{5, nullptr, nullptr}, HelpCase{6, "boss1", "boss1"},
                                         HelpCase{7, nullptr, nullptr}),
                       ::testing::Values(Skill::LOWEST, Skill::HIGHEST)),
    [](const auto& info) {
        return "Help" + std::to_string(std::get<0>(info.param).help) + "AtSkill" +
               std::to_string(std::get<1>(info.param));
    });

TEST_F(PlayerOnTheField, LiftsAHoldWhenAHelpComesUpToDoWhatItSays) {
    forgetHelp(game::HelpView6::NUMBER);
    playAt(Skill::LOWEST);
    const auto boss = enter("boss1");
    // Its one finger goes down on the boss, which does not take touches before its help.
    playUntil([&] { return !log.empty(); }, 3000);
    ASSERT_EQ(log.back().event.kind, platform::PointerEvent::Kind::Down);
    // The help comes up meanwhile, as the boss's own help step brings it.
    std::make_shared<game::HelpView6>(*game)->show(std::dynamic_pointer_cast<gaming::Sprite>(boss));
    boss->setTouchable(true);
    playUntil([&] { return model->helpShowed(game::HelpView6::NUMBER); }, 10000);
    EXPECT_TRUE(model->helpShowed(game::HelpView6::NUMBER));
}

class EverySkill : public PlayerOnTheField, public ::testing::WithParamInterface<int> {};

TEST_P(EverySkill, ReactsAfterItsReactionTimeWithAsManyFingersAsItHas) {
    const Skill skill = Skill::ofLevel(GetParam());
    playAt(skill.level);
    play(200);
    const double entered = rt.msSinceLaunch();
    for (int n = 0; n < 4; ++n) ASSERT_TRUE(enter("bug2"));
    playUntil([&] { return countOnScreen<game::EnemyView>() == 0; }, 20000);
    ASSERT_FALSE(log.empty());
    EXPECT_GE(log.front().atMs - entered, skill.reactionMs);
    EXPECT_LE(log.front().atMs - entered, skill.reactionMs + 3 * FRAME_MS);
    EXPECT_EQ(mostDownAtOnce(), skill.fingers);
    EXPECT_GT(player->kills("bug2"), 0);
}

INSTANTIATE_TEST_SUITE_P(AutoPlayer, EverySkill, ::testing::Range(Skill::LOWEST, Skill::HIGHEST + 1),
                         [](const auto& info) { return "Skill" + std::to_string(info.param); });

// An enemy made where a freed one lay is another enemy: the player sees it first when it comes.
TEST_F(PlayerOnTheField, TakesAnEnemyMadeWhereAFreedOneWasForANewOne) {
    const Skill skill = Skill::ofLevel(Skill::LOWEST);
    playAt(skill.level);
    play(200);
    alignas(game::Bug2View) static std::byte place[sizeof(game::Bug2View)];
    auto makeInPlace = [&] {
        auto bug = std::shared_ptr<game::Bug2View>(new (place) game::Bug2View(game.get()),
                                                   [](game::Bug2View* made) { made->~Bug2View(); });
        bug->go();
        return bug;
    };
    auto first = makeInPlace();
    // Seen for less than the player's reaction time, then gone and freed.
    play(skill.reactionMs / 2);
    ASSERT_TRUE(log.empty());
    first->release();
    std::weak_ptr<game::EnemyView> freed = first;
    ASSERT_EQ(game->factory().getEnemy(game::GameFactory::BUG2), first) << "out of the pool";
    first.reset();
    // Its walk lets go of it as the next frame starts, a frame the player does not look at.
    blind = true;
    play(FRAME_MS);
    blind = false;
    ASSERT_TRUE(freed.expired()) << "something else holds the first bug";

    auto second = makeInPlace();
    const double entered = rt.msSinceLaunch();
    playUntil([&] { return !log.empty(); }, 3000);
    ASSERT_FALSE(log.empty());
    EXPECT_GE(log.front().atMs - entered, skill.reactionMs) << "it reacted to the second bug as to the first";
    // Gone for good while the game lives.
    second->release();
    game->factory().getEnemy(game::GameFactory::BUG2);
    second.reset();
    play(FRAME_MS);
}

TEST_F(PlayerInAGame, DefendsTheHiveThroughTheFirstWavesAndCountsItsKillsByKind) {
    playAt(5);
    startGame();
    play(75500);  // into wave 2
    ASSERT_GT(game->hive().honey(), 0) << player->summary();
    EXPECT_GT(game->hive().honey(), 10) << "the bees brought honey";
    for (const char* kind : {"bug1", "flyBug1"}) EXPECT_GT(player->kills(kind), 0) << kind;
    EXPECT_EQ(player->wavesReached(), 2);
    EXPECT_EQ(player->secondsSurvived(), 75);
    EXPECT_EQ(player->gamesOver(), 0);
    EXPECT_TRUE(std::regex_match(player->summary(),
                                 std::regex("autoplay: skill 5, games over 0, waves reached 2, time survived 01:15, "
                                            "kills bug1 [1-9][0-9]*, bug2 0, caterpillar 0, flyBug1 [1-9][0-9]*, "
                                            "flyBug2 0, spider1 0, spider2 0, boss1 0, boss2 0")))
        << player->summary();
}

}  // namespace
