/*
 * Drives a test enemy through its life on a running game: entry, touch, pause, death, arrival at
 * the hive and return to the factory's pool. Enemies come from the factory and go back to it on
 * release, so the tests watch both the parent, which is null once an enemy has left, and the
 * pool's count. Time moves only through the play calls, which lets the tests stop a few frames
 * either side of a deadline. Further tests cover the life bar by itself and the factory's handling
 * of unknown kinds and bees.
 */
#include "game/play/HiveView.hpp"
#include "game/play/LifeView.hpp"

#include "gaming/layouts/LayoutFunctions.hpp"

#include "platform/core/Log.hpp"

#include "support/GameViewTest.hpp"
#include "support/TestEnemy.hpp"

#include <gtest/gtest.h>

using namespace game;
using game_test::enterTestEnemy;
using game_test::TestEnemy;

namespace {

// A screen of 240 DPI: an enemy's square is 72 pixels wide.
class EnemyViewTest : public game_test::GameViewTest {
protected:
    // The test kinds are registered before the game starts, so that they are in place for anything
    // it spawns.
    EnemyViewTest() {
        game_test::registerTestEnemies(*game);
        startGame();
    }
    platform::Rectangle boundsOf(const platform::DisplayObject& object) const { return object.getBounds(stage.get()); }
    std::size_t pooled() const { return game->factory().cachedCount(game_test::TEST_KIND); }
};

TEST_F(EnemyViewTest, IsASquareOfAThirdOfAnInchCentredOnItsPosition) {
    auto enemy = enterTestEnemy(*game);
    const platform::Rectangle bounds = boundsOf(*enemy);
    EXPECT_NEAR(enemy->width(), 72, 1e-9);
    EXPECT_NEAR(enemy->height(), 72, 1e-9);
    // Half of the 72 pixel square is 36, so the left edge plus 36 should give back the enemy's x.
    EXPECT_NEAR(bounds.x + 36, enemy->x(), 1.5);
    EXPECT_NEAR(bounds.y + 36, enemy->y(), 1.5);
    EXPECT_EQ(game->getChildIndex(enemy.get()), static_cast<int>(GameView::GROUND_LAYER)) << "under the hive";
}

TEST_F(EnemyViewTest, ATapOnATransparentCornerOfTheSquareHits) {
    auto enemy = enterTestEnemy(*game);
    const platform::Rectangle square{enemy->x() - 36, enemy->y() - 36, 72, 72};
    // Two pixels in from the corner is inside the square but outside the drawn picture. One hit
    // takes the full life of this kind.
    tap(square.x + 2, square.y + 2);
    EXPECT_TRUE(enemy->killing());
    EXPECT_EQ(enemy->life(), 0);
}

TEST_F(EnemyViewTest, ATouchThatSlidesOntoTheEnemyDoesNotHit) {
    auto enemy = enterTestEnemy(*game);
    // The finger goes down 100 pixels to the right, well beyond the 36 pixel half-width, and only
    // then moves onto the enemy. A hit needs the touch to begin there.
    touchDown(enemy->x() + 100, enemy->y());
    touches.process({{platform::PointerEvent::Kind::Move, 1, static_cast<float>(enemy->x()),
                      static_cast<float>(enemy->y())}},
                    stage.get());
    touchUp(enemy->x(), enemy->y());
    EXPECT_FALSE(enemy->killing());
}

TEST_F(EnemyViewTest, TapsAreIgnoredWhilePaused) {
    auto enemy = enterTestEnemy(*game);
    model->pause().setValue(true);
    tap(enemy->x(), enemy->y());
    EXPECT_FALSE(enemy->killing());
    EXPECT_EQ(enemy->life(), EnemyView::FULL_LIFE);
}

TEST_F(EnemyViewTest, ADyingEnemyIgnoresTapsAndGoesBackToItsPoolAfterHalfASecond) {
    auto enemy = enterTestEnemy(*game);
    tap(enemy->x(), enemy->y());
    ASSERT_TRUE(enemy->killing());
    play(250);
    EXPECT_LT(enemy->alpha(), 1) << "fading";
    // Life is already 0 after the fatal tap, so a further hit would not show. Setting it to 50
    // makes one visible.
    enemy->setLife(50);
    tap(enemy->x(), enemy->y());
    EXPECT_EQ(enemy->life(), 50) << "no further hit";
    // This stops two frames before the 500 ms are over, and the four frames that follow end two
    // frames past them. The enemy must stay out of the pool until its fade is done.
    play(250 - 2 * FRAME_MS);
    EXPECT_EQ(enemy->parent(), game.get());
    EXPECT_EQ(pooled(), 0u);
    play(4 * FRAME_MS);
    EXPECT_EQ(enemy->parent(), nullptr);
    EXPECT_EQ(pooled(), 1u);
    EXPECT_FALSE(enemy->killing());
}

TEST_F(EnemyViewTest, ItsDeathHopsUpAndFallsBelowWhereItDied) {
    auto enemy = enterTestEnemy(*game);
    const double x = enemy->positionX();
    const double y = enemy->positionY();
    // The hop is given in design units and scaled by 640 / 1360, so 50 becomes about 23.5 pixels
    // and 40 about 18.8.
    const double dx = 50 * 640.0 / 1360;
    const double dy = 40 * 640.0 / 1360;
    enemy->kill();
    play(200);
    // The top of the hop comes at 200 ms, one dy above the start. The fall then covers two dy to
    // end one dy below it.
    EXPECT_NEAR(enemy->positionY(), y - dy, 0.5);
    play(300 + FRAME_MS);
    ASSERT_EQ(enemy->parent(), nullptr);
    // The side varies, so only the distance is checked. The position can still be read here
    // because leaving the stage does not reset it.
    EXPECT_NEAR(std::abs(enemy->positionX() - x), dx, 1e-6) << "aside, to either side";
    EXPECT_NEAR(enemy->positionY(), y + dy, 1e-6);
    EXPECT_NEAR(enemy->alpha(), 0, 1e-6);
}

// The enemy goes into the pool with life spent, alpha at 0 and its bar on show. Since the same
// instance comes back, each of these has to be reset on entry or it would leak into the next
// enemy.
TEST_F(EnemyViewTest, APooledEnemyEntersAgainWithFullLifeAndNoLifeBar) {
    auto enemy = enterTestEnemy(*game);
    enemy->setLife(40);
    enemy->showLife();
    ASSERT_TRUE(enemy->lifeBar()->visible());
    enemy->kill();
    play(600);
    ASSERT_EQ(pooled(), 1u);
    auto again = enterTestEnemy(*game);
    EXPECT_EQ(again, enemy) << "the pool hands back the instance returned last";
    EXPECT_EQ(again->alpha(), 1);
    EXPECT_EQ(again->life(), EnemyView::FULL_LIFE);
    EXPECT_EQ(again->lifeBar()->parent(), nullptr);
    EXPECT_FALSE(again->killing());
    EXPECT_TRUE(again->clip().isPlaying());
}

TEST_F(EnemyViewTest, TheLifeBarShowsOnlyWhileLifeIsNotFullAboveThePicture) {
    auto enemy = enterTestEnemy(*game);
    enemy->showLife();
    EXPECT_FALSE(enemy->lifeBar()->visible());
    enemy->setLife(40);
    enemy->showLife();
    const LifeView& bar = *enemy->lifeBar();
    EXPECT_TRUE(bar.visible());
    // The bar takes a fraction of full life, so 40 becomes 0.4.
    EXPECT_DOUBLE_EQ(bar.life(), 0.4);
    const double f = 640.0 / 1360;
    // Sizes are rounded down to whole pixels: 50 × 0.4706 = 23.5 gives 23, and 5 × 0.4706 = 2.35
    // gives 2.
    EXPECT_NEAR(bar.width(), std::floor(50 * f), 1e-9);
    EXPECT_NEAR(bar.height(), std::floor(5 * f), 1e-9);
    const double barCentreY = bar.y() + bar.height() / 2;
    EXPECT_NEAR(barCentreY, 36 - enemy->clip().height() / 1.5, 1e-9) << "in the enemy's square";
    EXPECT_NEAR(bar.x() + bar.width() / 2, 36, 0.5);
}

// An arrival skips the death animation: with no frame played, the enemy is already off the stage
// and in the pool. Taking 20 from 30 leaves honey in the hive, so the game goes on.
TEST_F(EnemyViewTest, AnArrivalTakesHoneyAndLeaves) {
    auto enemy = enterTestEnemy(*game);
    game->hive().setHoney(30);
    enemy->arrive(20);
    EXPECT_EQ(game->hive().honey(), 10);
    EXPECT_EQ(game->hive().honeyLabel().text(), "10");
    EXPECT_TRUE(sounding(GameSoundBundle::REMOVE_HONEY_SOUND));
    EXPECT_EQ(enemy->parent(), nullptr);
    EXPECT_EQ(pooled(), 1u);
    EXPECT_GE(enemy->soundPauses, 1) << "its looping sound stopped";
}

// A second entry in the pool would let two later requests receive the same instance.
TEST_F(EnemyViewTest, ReleasingTwiceReturnsItOnce) {
    auto enemy = enterTestEnemy(*game);
    enemy->release();
    enemy->release();
    EXPECT_EQ(pooled(), 1u);
}

TEST(LifeView, ABarAtFourTenthsShowsGreenOverTheLeftFortyPercent) {
    // This test has no fixture, so it sets up its own runtime before creating display objects.
    platform::Runtime rt(platform::RuntimeOptions{.virtualTime = true});
    auto parent = std::make_shared<gaming::Sprite>();
    auto bar = std::make_shared<LifeView>();
    parent->addElement(bar, {gaming::$width(200), gaming::$height(10)});
    bar->setLife(0.4);
    EXPECT_NEAR(bar->fill().width(), 80, 1e-9);
    EXPECT_NEAR(bar->fill().height(), 10, 1e-9);
    EXPECT_EQ(bar->fill().x(), 0);
    EXPECT_EQ(bar->fill().color(), 0x00FF00u);
}

class GameFactoryTest : public game_test::GameViewTest {};

TEST_F(GameFactoryTest, AKindWithoutAClassSpawnsNothingAndIsLoggedOnce) {
    platform::LogCapture log;
    EXPECT_EQ(game->factory().getEnemy("noSuchKind"), nullptr);
    EXPECT_EQ(game->factory().getEnemy("noSuchKind"), nullptr);
    const std::string& text = log.text();
    const auto first = text.find("noSuchKind");
    ASSERT_NE(first, std::string::npos);
    // Searching on from just after the first match shows that the second request added no line.
    EXPECT_EQ(text.find("noSuchKind", first + 1), std::string::npos);
}

// Both bees are out at once, so they must differ. They go back as first, then second, and the one
// returned last is handed out first.
TEST_F(GameFactoryTest, BeesArePooledLastInFirstOut) {
    auto first = game->factory().getBee();
    auto second = game->factory().getBee();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    game->factory().releaseBee(first);
    game->factory().releaseBee(second);
    EXPECT_EQ(game->factory().getBee(), second);
    EXPECT_EQ(game->factory().getBee(), first);
}

}  // namespace
