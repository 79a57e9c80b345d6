/*
 * Checks the hive on the running game screen: the honey it holds, the label that shows it, its
 * place and the bee it sends out for pollen. The fixture starts the game in its constructor, so a
 * test begins with a hive already in play. The honey cases write through setHoney alone, then look
 * for the result in the hive, its label, the model's pause and the notice label.
 */
#include "game/play/BeeView.hpp"
#include "game/play/BlossomView.hpp"
#include "game/play/HiveView.hpp"

#include "gaming/navigation/ViewStateEvent.hpp"

#include "support/GameViewTest.hpp"

#include <gtest/gtest.h>

using namespace game;

namespace {

class HiveViewTest : public game_test::GameViewTest {
protected:
    HiveViewTest() { startGame(); }
    HiveView& hive() { return game->hive(); }
};

struct HoneyCase {
    double before;
    double change;
    double after;
    const char* shown;
    bool over;
};

class HoneyRule : public HiveViewTest, public ::testing::WithParamInterface<HoneyCase> {};

TEST_P(HoneyRule, NeverGoesBelowZeroAndEndsTheGameAtZero) {
    const HoneyCase& c = GetParam();
    hive().setHoney(c.before);
    hive().setHoney(hive().honey() + c.change);
    EXPECT_EQ(hive().honey(), c.after);
    EXPECT_EQ(hive().honeyLabel().text(), c.shown);
    EXPECT_EQ(model->pause().value(), c.over);
    EXPECT_EQ(game->noticeLabel().text() == "${game_over}", c.over);
}

// The sum 5 - 10 is -5 and must come out as 0, while 20 - 20 lands exactly on 0; both end the
// game. Whole amounts show no decimals, 12.5 keeps its own.
INSTANTIATE_TEST_SUITE_P(Thefts, HoneyRule,
                         ::testing::Values(HoneyCase{5, -10, 0, "0", true}, HoneyCase{30, -20, 10, "10", false},
                                           HoneyCase{10, 10, 20, "20", false}, HoneyCase{20, -20, 0, "0", true},
                                           HoneyCase{10, 2.5, 12.5, "12.5", false}));

TEST_F(HiveViewTest, ShowsItsHoneyOnItsPlateAndIsCentredOnItsPosition) {
    EXPECT_EQ(hive().honeyLabel().textLocalized(), "10");
    EXPECT_FALSE(hive().touchable());
    const platform::Rectangle bounds = hive().getBounds(game.get());
    EXPECT_NEAR(bounds.x + bounds.width / 2, hive().x(), 1e-6);
    EXPECT_NEAR(bounds.y + bounds.height / 2, hive().y(), 1e-6);
    const platform::Rectangle label = hive().honeyLabel().getBounds(game.get());
    // y grows downwards, so a larger y than the hive's centre means below it.
    EXPECT_GT(label.y, hive().y()) << "on the lower part";
    EXPECT_LT(label.y + label.height, bounds.y + bounds.height);
}

TEST_F(HiveViewTest, CollectingPollenSendsABeeFromTheHive) {
    BlossomView& blossom = *game->blossoms()[2];
    hive().collectPollen(blossom);
    ASSERT_EQ(countOnScreen<BeeView>(), 1u);
    // The new bee is expected as the last child, in front of everything else on the screen.
    auto bee = std::dynamic_pointer_cast<BeeView>(game->children().back());
    ASSERT_NE(bee, nullptr);
    EXPECT_NEAR(bee->x(), hive().x(), 1e-6);
    EXPECT_NEAR(bee->y(), hive().y(), 1e-6);
}

}  // namespace
