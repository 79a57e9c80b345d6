// What the automatic player sees of the real game screen, read from its display tree: the
// screens, each enemy kind where a touch reaches it, dying enemies, life bars, spider threads,
// blossoms with pollen, the power ring, the help overlays and the counters.

#include "game/play/BeeView.hpp"
#include "game/play/BlossomView.hpp"
#include "game/play/MegaKillButton.hpp"
#include "game/qa/Sight.hpp"

#include "support/EnemyKindTest.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace game_test;
using game::qa::SeenEnemy;
using game::qa::SeenField;
using game::qa::Sight;

namespace {

// Each look() builds a new Sight from the stage, so a test that wants to see a later state plays
// on and looks again.
class SightTest : public EnemyKindTest {
protected:
    Sight look() const { return Sight(stage.get()); }
    // With no field seen, the failure is recorded and an empty static field is returned, so the
    // calling test goes on without dereferencing null. The result is a reference, so tests that
    // keep it also keep their Sight in a local.
    const SeenField& field(const Sight& sight) const {
        EXPECT_TRUE(sight.field());
        static const SeenField none;
        return sight.field() ? *sight.field() : none;
    }
    // Matches by the identity of the view, not by kind or place, so two enemies of one kind are
    // told apart; nullptr when this one is not seen.
    const SeenEnemy* seen(const Sight& sight, const game::EnemyView& enemy) const {
        for (const SeenEnemy& e : field(sight).enemies)
            if (e.id.names(&enemy)) return &e;
        return nullptr;
    }
    // Whether a touch at the point lands on the object or inside it.
    bool reaches(platform::Point at, const platform::DisplayObject& object) const {
        // The hit object may be a deep child, so the walk goes up its parents. An unrelated object
        // lying on top makes the answer false.
        for (const platform::DisplayObject* hit = stage->hitTest(at); hit; hit = hit->parent())
            if (hit == &object) return true;
        return false;
    }
};

TEST_F(SightTest, TheGameScreenIsSeenOnTheMainViewWithItsCounters) {
    play(65500);
    const Sight sight = look();
    EXPECT_EQ(sight.screens(), std::vector<std::string>{"GameView"});
    EXPECT_EQ(sight.topScreen(), "GameView");
    const SeenField& seen = field(sight);
    // 65500 ms show as 65: the half second is dropped, not rounded up.
    EXPECT_EQ(seen.seconds, 65);
    EXPECT_EQ(seen.wave, 0) << "the spawner is held off";
    EXPECT_EQ(seen.honey, HONEY);
    EXPECT_NEAR(seen.hive.x, game->hive().x(), 1);
    EXPECT_NEAR(seen.hive.y, game->hive().y(), 1);
    ASSERT_FALSE(seen.buttons.empty());
    // The seen buttons are used as bare rectangles, so the pause button is recognised by touching
    // the centre of each.
    EXPECT_TRUE(std::any_of(seen.buttons.begin(), seen.buttons.end(), [&](const platform::Rectangle& r) {
        return reaches({r.x + r.width / 2, r.y + r.height / 2}, game->pauseButton());
    }));
}

TEST_F(SightTest, EveryEnemyKindIsKnownAndItsCentreIsWhereATouchReachesIt) {
    const std::pair<const char*, const char*> kinds[] = {
        {"bug1", "bug1"},       {"bug2", "bug2"},       {"caterpillar", "caterpillar"},
        {"flyBug1", "flyBug1"}, {"flyBug2", "flyBug2"}, {"spider1", "spider1"},
        {"spider2", "spider2"}, {"boss1", "boss1"},     {"boss2", "boss2"},
    };
    for (const auto& [key, kind] : kinds) {
        const auto enemy = enter(key);
        ASSERT_TRUE(enemy) << key;
        play(500);
        const Sight sight = look();
        const SeenEnemy* e = seen(sight, *enemy);
        ASSERT_NE(e, nullptr) << key;
        EXPECT_EQ(e->lore->kind, kind);
        EXPECT_FALSE(e->dying) << key;
        EXPECT_DOUBLE_EQ(e->life, 1) << key;
        EXPECT_TRUE(reaches(e->centre, *enemy)) << key;
        // The side of the square is 0.3 inch in pixels, give or take one: 48 at 160 dpi.
        EXPECT_NEAR(e->size, 0.3 * screen().dpi, 1) << key;
        // Back to its pool, so that the next kind has the field to itself.
        enemy->release();
    }
}

TEST_F(SightTest, ADyingEnemyAndALifeBarAreSeen) {
    const auto bug = enter("bug2");
    play(100);
    bug->hit();
    play(FRAME_MS);
    const Sight hit = look();
    ASSERT_NE(seen(hit, *bug), nullptr);
    // The bar is a few pixels wide: the fill is seen to the pixel.
    EXPECT_NEAR(seen(hit, *bug)->life, 0.8, 0.03);
    EXPECT_FALSE(seen(hit, *bug)->dying);
    bug->kill();
    // The frame lets the kill reach the display tree; the enemy must still be found there, now
    // marked as dying.
    play(FRAME_MS);
    const Sight dying = look();
    ASSERT_NE(seen(dying, *bug), nullptr);
    EXPECT_TRUE(seen(dying, *bug)->dying);
}

TEST_F(SightTest, ASlideAcrossTheMiddleOfTheSeenThreadCutsIt) {
    const auto spider = enter("spider1");
    play(1500);
    const Sight sight = look();
    const SeenEnemy* e = seen(sight, *spider);
    ASSERT_TRUE(e && e->thread);
    EXPECT_GT(e->thread->height, 10);
    const double y = e->thread->y + e->thread->height / 2;
    // The touch starts 20 pixels left of the thread's x and ends 20 right of it at one height, so
    // only the movement between crosses it.
    touchDown(e->thread->x - 20, y);
    touchMove(e->thread->x + 20, y);
    touchUp(e->thread->x + 20, y);
    EXPECT_TRUE(spider->killing());
}

TEST_F(SightTest, ABlossomWithPollenIsSeenAndATapOnItSendsABee) {
    play(7500);  // every blossom has bloomed
    const Sight sight = look();
    const auto& blossoms = field(sight).blossoms;
    // Asserted, because the loop below indexes both lists with one counter and expects them in the
    // same order.
    ASSERT_EQ(blossoms.size(), game->blossoms().size());
    for (std::size_t i = 0; i < blossoms.size(); ++i) {
        EXPECT_TRUE(blossoms[i].id.names(game->blossoms()[i].get()));
        EXPECT_EQ(blossoms[i].pollen, game->blossoms()[i]->hasPollen()) << i;
    }
    const auto withPollen = std::find_if(blossoms.begin(), blossoms.end(), [](const auto& b) { return b.pollen; });
    ASSERT_NE(withPollen, blossoms.end());
    tap(withPollen->centre.x, withPollen->centre.y);
    EXPECT_EQ(countOnScreen<game::BeeView>(), 1u);
}

TEST_F(SightTest, TheRingIsSeenClosedOnlyWhenThePowerIsCharged) {
    play(99000);
    EXPECT_FALSE(field(look()).powerCharged);
    // 99000 + 1500 = 100500 ms in all, so the ring has to close between these two looks.
    play(1500);
    const Sight sight = look();
    ASSERT_TRUE(field(sight).powerCharged);
    ASSERT_TRUE(field(sight).power);
    const platform::Rectangle face = *field(sight).power;
    EXPECT_TRUE(reaches({face.x + face.width / 2, face.y + face.height / 2}, game->megaKillButton()));
}

TEST_F(SightTest, AHelpOverlayIsSeenWithItsNumberAndItsHandNearTheTarget) {
    forgetHelp(2);
    const auto bug = enter("bug1");
    play(2100);
    const Sight sight = look();
    EXPECT_EQ(field(sight).help, 2);
    ASSERT_TRUE(field(sight).hand);
    const SeenEnemy* e = seen(sight, *bug);
    ASSERT_NE(e, nullptr);
    // The hand need not point at the exact centre: any distance below one side of the enemy's
    // square will do.
    EXPECT_LT(std::hypot(field(sight).hand->x - e->centre.x, field(sight).hand->y - e->centre.y), e->size);
}

}  // namespace
