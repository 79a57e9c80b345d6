/*
 * Plays the pollen cycle on a real game view: a blossom blooms after a random wait, a tap sends a
 * bee from the hive, the bee stays a while and then carries honey home. The helpers move simulated
 * time frame by frame and look for the bee among the game's children. Other tests break the cycle
 * with a pause or the end of the game, and two further fixtures repeat parts of it on other
 * screens to check pixel sizes and flying speed.
 */
#include "game/play/BeeView.hpp"
#include "game/play/BlossomView.hpp"
#include "game/play/HiveView.hpp"

#include "gaming/layouts/LayoutFunctions.hpp"

#include "support/GameViewTest.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace game;

namespace {

class BlossomViewTest : public game_test::GameViewTest {
protected:
    // The screen must be chosen at construction, before the view is built, which is how the
    // fixtures further down vary it.
    explicit BlossomViewTest(game_test::TestScreen screen = {}) : GameViewTest(screen) {}
    BlossomView& blossom(std::size_t index) { return *game->blossoms()[index]; }
    // Returns the first bee among the direct children, or null when none is out.
    std::shared_ptr<BeeView> flyingBee() const {
        for (const auto& child : game->children()) {
            if (auto bee = std::dynamic_pointer_cast<BeeView>(child)) return bee;
        }
        return nullptr;
    }
    // Starts a game, waits for the blossom's pollen and taps it: the bee on its way, or none.
    std::shared_ptr<BeeView> sendBeeTo(std::size_t index) {
        startGame();
        // A null result can also mean that the blossom never bloomed, so callers assert on it
        // before going on.
        if (!playUntilPollen(blossom(index))) return nullptr;
        tap(blossom(index));
        return flyingBee();
    }
    // Plays until the blossom shows pollen; false when it does not within `ms`.
    bool playUntilPollen(BlossomView& b, double ms = 8000) {
        // Stops at the first frame with pollen. The default limit of 8 s is a second more than the
        // longest wait for a bloom.
        for (double t = 0; t < ms && !b.hasPollen(); t += FRAME_MS) play(FRAME_MS);
        return b.hasPollen();
    }
};

TEST_F(BlossomViewTest, EveryBlossomFirstBloomsTwoToSevenSecondsAfterTheStart) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        // Seeded before the start, so that the waits of each round can be repeated.
        rt.seed(seed);
        startGame();
        const double start = rt.msSinceLaunch();
        // -1 marks a blossom that has not bloomed; if it never does, the lower bound of 2000 fails
        // as well.
        std::vector<double> bloomedAt(6, -1);
        while (rt.msSinceLaunch() - start < 7100) {
            play(FRAME_MS);
            for (std::size_t i = 0; i < 6; ++i) {
                if (bloomedAt[i] < 0 && blossom(i).hasPollen()) bloomedAt[i] = rt.msSinceLaunch() - start;
            }
        }
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_GE(bloomedAt[i], 2000) << "seed " << seed << " blossom " << i;
            // Blooms are noticed only after a whole frame has been played, so the recorded time
            // may be up to a frame late.
            EXPECT_LE(bloomedAt[i], 7000 + FRAME_MS) << "seed " << seed << " blossom " << i;
        }
        leaveGame();
    }
}

TEST_F(BlossomViewTest, PollenSparklesOverTheBlossomOnTheGlobalClock) {
    startGame();
    ASSERT_TRUE(playUntilPollen(blossom(0)));
    const gaming::Particle& pollen = blossom(0).emitter();
    // The emitter is a child of the game, not of the blossom, so it has to be placed at the
    // blossom's position separately.
    EXPECT_EQ(pollen.parent(), game.get());
    EXPECT_NEAR(pollen.x(), blossom(0).x(), 1e-9);
    EXPECT_NEAR(pollen.y(), blossom(0).y(), 1e-9);
    model->pause().setValue(true);
    play(1000);
    EXPECT_GT(pollen.numParticles(), 0u) << "it keeps sparkling while the game is paused";
}

TEST_F(BlossomViewTest, TheEndOfTheGameStopsThePollenAndTheBlooms) {
    startGame();
    ASSERT_TRUE(playUntilPollen(blossom(0)));
    const gaming::Particle& pollen = blossom(0).emitter();
    leaveGame();
    EXPECT_EQ(pollen.parent(), nullptr);
    EXPECT_FALSE(rt.globalClock().contains(&pollen)) << "nothing sparkles off the stage";
    // Longer than the longest wait of 7 s, so a bloom still scheduled from the finished game would
    // show up.
    play(8000);
    for (const auto& b : game->blossoms()) EXPECT_FALSE(b->hasPollen());
}

TEST_F(BlossomViewTest, ATapWithoutPollenDoesNothing) {
    startGame();
    // The earliest bloom comes after 2 s, so there can be no pollen right after the start.
    ASSERT_FALSE(blossom(3).hasPollen());
    tap(blossom(3));
    EXPECT_FALSE(blossom(3).collecting());
    EXPECT_EQ(flyingBee(), nullptr);
}

TEST_F(BlossomViewTest, ATapWhilePausedDoesNothing) {
    startGame();
    ASSERT_TRUE(playUntilPollen(blossom(1)));
    // The blossom does have pollen here, which leaves the pause as the only thing that blocks the
    // tap.
    model->pause().setValue(true);
    tap(blossom(1));
    EXPECT_EQ(flyingBee(), nullptr);
}

TEST_F(BlossomViewTest, ATapOnPollenSendsOneBeeAndASecondTapDoesNothing) {
    ASSERT_NE(sendBeeTo(2), nullptr);
    EXPECT_TRUE(blossom(2).collecting());
    ASSERT_NE(flyingBee(), nullptr);
    EXPECT_TRUE(sounding(GameSoundBundle::BEE_SOUND));
    // The pollen is still there while the bee is on its way, so it is the collecting state that
    // has to refuse this tap.
    tap(blossom(2));
    EXPECT_EQ(countOnScreen<BeeView>(), 1u);
}

TEST_F(BlossomViewTest, TheTripBringsTenHoneyAndReportsTheStock) {
    auto bee = sendBeeTo(0);
    ASSERT_NE(bee, nullptr);
    // Each leg of the trip has its own walk: this is the flight out, and the duration is read
    // again for the flight home.
    const double out = bee->walk()->duration();
    play(out + FRAME_MS);
    EXPECT_NEAR(bee->x(), blossom(0).x(), 1e-6) << "at the blossom";
    EXPECT_FALSE(bee->soundPlaying());
    EXPECT_TRUE(blossom(0).hasPollen()) << "until the bee has been there for 3 s";
    play(3000);
    EXPECT_FALSE(blossom(0).hasPollen());
    EXPECT_FALSE(blossom(0).collecting());
    EXPECT_TRUE(bee->soundPlaying()) << "on its way home";
    // Nothing is credited when the bee leaves the blossom. The 10 is the hive's starting stock,
    // and it becomes 20 only on arrival.
    EXPECT_EQ(game->hive().honey(), 10);
    play(bee->walk()->duration() + FRAME_MS);
    EXPECT_EQ(game->hive().honey(), 20);
    EXPECT_EQ(bee->parent(), nullptr);
    EXPECT_EQ(game->factory().cachedCount(GameFactory::BEE), 1u);
    EXPECT_TRUE(sounding(GameSoundBundle::ADD_HONEY_SOUND));
    const auto pollen = GameMissions::missionsOf(model->gameMissions().missionsPollen()).front();
    // The mission is told the whole stock of 20, not the 10 just delivered.
    EXPECT_EQ(pollen->newValue(), 20);
    EXPECT_TRUE(playUntilPollen(blossom(0), 7100)) << "the next bloom 2 to 7 s after the bee left";
}

TEST_F(BlossomViewTest, ThePictureTurnsTowardsTheTarget) {
    auto bee = sendBeeTo(5);
    ASSERT_NE(bee, nullptr);
    const HiveView& hive = game->hive();
    // Screen y grows downwards, so hive minus blossom gives the height. The picture points up at
    // rotation 0: a blossom straight above gives π/2 − π/2 = 0, one directly to the right gives
    // π/2 − 0, a quarter turn.
    const double expected = std::numbers::pi / 2 - std::atan2(hive.y() - blossom(5).y(), blossom(5).x() - hive.x());
    EXPECT_NEAR(bee->rotation(), expected, 1e-9);
}

TEST_F(BlossomViewTest, ABeeStayingAtItsBlossomStaysSilentThroughAPause) {
    auto bee = sendBeeTo(0);
    ASSERT_NE(bee, nullptr);
    // Half a second into the 3 s stay. The 2600 ms played later pass the remaining 2500, so the
    // bee sets off just before the last check.
    play(bee->walk()->duration() + 500);
    silenceSounds();
    model->pause().setValue(true);
    model->pause().setValue(false);
    EXPECT_FALSE(sounding(GameSoundBundle::BEE_SOUND));
    play(2600);
    EXPECT_TRUE(sounding(GameSoundBundle::BEE_SOUND)) << "setting off home";
}

TEST_F(BlossomViewTest, AFlyingBeeIsSilencedByAPauseAndBuzzesAgainOnResume) {
    ASSERT_NE(sendBeeTo(0), nullptr);
    // No frame is played in this test, so the sound has to react to the change of the pause value
    // itself.
    model->pause().setValue(true);
    EXPECT_FALSE(sounding(GameSoundBundle::BEE_SOUND));
    model->pause().setValue(false);
    EXPECT_TRUE(sounding(GameSoundBundle::BEE_SOUND));
}

TEST_F(BlossomViewTest, AGameThatEndsWhileABeeIsAwayLosesTheTrip) {
    ASSERT_NE(sendBeeTo(0), nullptr);
    play(1000);
    leaveGame();
    // Long enough for the rest of the trip, yet neither honey nor mission progress may arrive from
    // the abandoned game.
    play(10000);
    EXPECT_EQ(game->hive().honey(), 10);
    EXPECT_EQ(countOnScreen<BeeView>(), 0u);
    const auto pollen = GameMissions::missionsOf(model->gameMissions().missionsPollen()).front();
    EXPECT_EQ(pollen->savedValue().value(), 0);
}

class PollenSize : public BlossomViewTest, public ::testing::WithParamInterface<double> {
protected:
    // The pixel size stays the same and only the density varies, so speck sizes that scaled with
    // density would differ between the runs.
    PollenSize() : BlossomViewTest({360, 640, GetParam()}) {}
};

TEST_P(PollenSize, SpecksStartAtSixAndEndAtEightScreenPixelsAtEveryDensity) {
    const auto& config = game->blossoms()[0]->emitter().simulation().config();
    EXPECT_NEAR(config.startSize, 6, 1e-9);
    EXPECT_NEAR(config.endSize, 8, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Densities, PollenSize, ::testing::Values(120.0, 240.0, 320.0, 480.0));

// A phone of 1080 × 1920 pixels at 320 DPI: a bee flies 320 pixels a second.
class BeeSpeed : public BlossomViewTest {
protected:
    BeeSpeed() : BlossomViewTest({1080, 1920, 320}) {}
};

TEST_F(BeeSpeed, ABlossom640PixelsAwayIsReachedInTwoSecondsSlowingDown) {
    startGame();
    const HiveView& hive = game->hive();
    // An extra blossom exactly 640 pixels above the hive. At 320 pixels a second the flight takes
    // 2000 ms. The hive is asked directly, which skips the wait for pollen and the tap.
    auto far = std::make_shared<BlossomView>(*game, textures.blossom());
    game->addElement(far, {gaming::$x(hive.x()), gaming::$y(hive.y() - 640)});
    game->hive().collectPollen(*far);
    auto bee = flyingBee();
    ASSERT_NE(bee, nullptr);
    EXPECT_NEAR(bee->walk()->duration(), 2000, 1e-6);
    play(1000);
    EXPECT_GT(hive.y() - bee->y(), 400) << "easing out: more than half the way in half the time";
    // Ends two frames before arrival; the three frames after it end one frame past arrival, so the
    // landing is pinned to that short span.
    play(1000 - 2 * FRAME_MS);
    EXPECT_TRUE(bee->soundPlaying()) << "not there yet";
    play(3 * FRAME_MS);
    EXPECT_NEAR(bee->y(), hive.y() - 640, 1e-6);
    EXPECT_FALSE(bee->soundPlaying()) << "staying";
}

}  // namespace
