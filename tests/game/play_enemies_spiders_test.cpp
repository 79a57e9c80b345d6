// Spiders: the thread they drop on, the stroke that cuts it, the web count of a frame's cuts, and
// the wait before help 4.

#include "game/model/missions/MissionType.hpp"
#include "game/play/enemies/Spider1View.hpp"
#include "game/play/help/HelpView4.hpp"

#include "support/EnemyKindTest.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

using namespace game;

namespace {

// Each row feeds one finger step to the parameterised test below. The name doubles as the test's
// name and as its failure text.
struct StrokeCase {
    const char* name;
    platform::Point from;
    platform::Point to;
    bool cuts;  // a thread at x 50 from y 30 to y 70
};

// googletest finds this by argument-dependent lookup, so a failing row prints its name instead of
// the raw bytes of the struct.
void PrintTo(const StrokeCase& stroke, std::ostream* out) { *out << stroke.name; }

// Both inequalities are strict. A step that begins or ends exactly at x 50 does not cut, nor does
// one that crosses exactly at y 30 or y 70, and a vertical step never passes from one side to the
// other.
const StrokeCase STROKES[] = {
    {"across", {0, 50}, {100, 50}, true},
    {"across leftwards", {100, 50}, {0, 50}, true},
    {"ending on the thread", {0, 50}, {50, 50}, false},
    {"starting on the thread", {50, 50}, {100, 50}, false},
    {"stopping short", {0, 50}, {49, 50}, false},
    {"above it", {0, 20}, {100, 20}, false},
    {"along its top", {0, 30}, {100, 30}, false},
    {"along its bottom", {0, 70}, {100, 70}, false},
    {"straight down it", {50, 0}, {50, 100}, false},
    // The sine rule: the step is taken to cross at 35.4, not at 50.
    {"steeply down, its crossing as the sine gives it", {0, 0}, {100, 100}, true},
    {"steeply up, its crossing as the sine gives it", {0, 100}, {100, 0}, true},
};

class AStroke : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(AStroke, CutsAThreadOnlyStrictlyAcrossIt) {
    EXPECT_EQ(Spider1View::linesCross(GetParam().from, GetParam().to, 50, 30, 70), GetParam().cuts);
}

// googletest accepts only letters, digits and underscores in a parameter name, and the names must
// stay distinct after the replacement. "across leftwards" becomes "across_leftwards".
INSTANTIATE_TEST_SUITE_P(Spider1View, AStroke, ::testing::ValuesIn(STROKES), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name) {
        // The cast matters because isalnum is undefined for a negative char.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
});

TEST(Spider1ViewStroke, TakesTheCrossingOfASteepStepWithTheSineOfItsAngle) {
    // From (0, 0) to (100, 100) the step is at x 50 at height 50; the rule puts it at 35.36.
    EXPECT_TRUE(Spider1View::linesCross({0, 0}, {100, 100}, 50, 35.3, 35.4));
    // This range holds the geometric crossing at 50 but not 50 × sin 45° = 35.36, so a change to
    // the true intersection would turn the result around.
    EXPECT_FALSE(Spider1View::linesCross({0, 0}, {100, 100}, 50, 45, 55));
    EXPECT_FALSE(Spider1View::linesCross({0, 50}, {100, 50}, 50, 50, 50)) << "a thread of no height";
}

// The two probes collect what the game reports to the spider-killer and spider-web missions, one
// vector entry per report. A test can therefore tell one report of 3 from three reports of 1.
class Spiders : public game_test::EnemyKindTest {
protected:
    Spiders() : killed(probe(MissionType::MISSION_SPIDER_KILLER)), webs(probe(MissionType::MISSION_SPIDER_WEB)) {}

    // Both spider keys yield a Spider1View, so one helper serves them.
    std::shared_ptr<Spider1View> dropSpider(const char* key = GameFactory::SPIDER1) {
        return enter<Spider1View>(key);
    }
    // The bounds are taken in the game's coordinates, which lets the tests compare them with the
    // spider's own position and aim touches by them.
    platform::Rectangle threadOf(const Spider1View& spider) const { return spider.thread().getBounds(game.get()); }
    // A finger that goes down at `fromX` and slides in one step to `toX`, at height `y`.
    void slide(double fromX, double toX, double y) {
        touchDown(fromX, y);
        touchMove(toX, y);
        touchUp(toX, y);
    }
    // A slide across the whole screen through the middle of the thread.
    void slideAcross(const Spider1View& spider) {
        // The bounds are read before the finger moves, because a cut drops the thread's height to
        // 0 at once.
        const platform::Rectangle thread = threadOf(spider);
        slide(5, screen().width - 5.0, thread.y + thread.height / 2);
    }

    std::shared_ptr<game_test::ReportProbe> killed;
    std::shared_ptr<game_test::ReportProbe> webs;
};

// The thread has no height until the first frames have played. After that it is measured from the
// entry line at design height 620 to the spider's centre, so its length is the distance dropped.
TEST_F(Spiders, HangFromTheEntryLineDownToTheirCentre) {
    auto spider = dropSpider();
    ASSERT_NE(spider, nullptr);
    EXPECT_EQ(threadOf(*spider).height, 0) << "not dropped yet";
    play(2500);
    const platform::Rectangle thread = threadOf(*spider);
    EXPECT_NEAR(thread.y, acpxY(620), 1e-6);
    // Sizes are laid out in whole pixels.
    EXPECT_NEAR(thread.y + thread.height, spider->y(), 1);
    EXPECT_NEAR(thread.height, spider->y() - acpxY(620), 1);
    EXPECT_NEAR(thread.width, 1, 1e-9);
    EXPECT_NEAR(thread.x, spider->x(), 1e-6) << "on its centre line";
    EXPECT_EQ(spider->thread().alpha(), Spider1View::THREAD_ALPHA);
    EXPECT_EQ(spider->getChildIndex(&spider->thread()), 1) << "over the touch area, under the picture";
}

// The kill is reported during the stroke itself, while the web count waits for the next frame so
// that further cuts of the same frame can join it. The counter is back at 0 once reported.
TEST_F(Spiders, ASlideAcrossTheThreadKillsTheSpider) {
    auto spider = dropSpider();
    play(1000);
    slideAcross(*spider);
    EXPECT_TRUE(spider->killing());
    EXPECT_EQ(threadOf(*spider).height, 0) << "the thread goes at once";
    EXPECT_TRUE(sounding(GameSoundBundle::SPIDER_HIT_SOUND));
    EXPECT_EQ(killed->reports, std::vector<double>{1});
    EXPECT_TRUE(webs->reports.empty()) << "reported on the next frame";
    play(FRAME_MS);
    EXPECT_EQ(webs->reports, std::vector<double>{1});
    EXPECT_EQ(game->spiderWebCount, 0u);
}

TEST_F(Spiders, ASlideThatMissesTheThreadDoesNothing) {
    auto spider = dropSpider();
    play(1000);
    const platform::Rectangle thread = threadOf(*spider);
    // Ending 3 pixels left of the thread leaves the whole step on one side of it.
    slide(5, thread.x - 3, thread.y + thread.height / 2);  // short of it
    slide(5, screen().width - 5.0, thread.y - 10);           // above it
    EXPECT_FALSE(spider->killing());
    // A web count would arrive only with the next frame, so without this step the empty web list
    // would prove nothing.
    play(FRAME_MS);
    EXPECT_TRUE(killed->reports.empty());
    EXPECT_TRUE(webs->reports.empty());
}

TEST_F(Spiders, OneStrokeAcrossThreeThreadsIsOneWebCountOfThree) {
    const auto first = dropSpider();
    const auto second = dropSpider(GameFactory::SPIDER2);
    const auto third = dropSpider();
    // Two spiders of the same kind must be separate instances, or the stroke would cut only two
    // threads.
    ASSERT_NE(first, third);
    play(1000);
    // Just under the line they all hang from.
    slide(5, screen().width - 5.0, threadOf(*first).y + 5);
    for (const auto& spider : {first, second, third}) EXPECT_TRUE(spider->killing());
    EXPECT_EQ(killed->reports, (std::vector<double>{1, 1, 1}));
    play(FRAME_MS);
    EXPECT_EQ(webs->reports, std::vector<double>{3});
}

// The first spider has dropped for 1500 ms and the second for 500 ms, so a stroke 3 pixels above
// the first one's centre passes below the second. The frame played between the strokes closes the
// first count; without it the two cuts would be reported together as 2.
TEST_F(Spiders, CutsInConsecutiveFramesAreCountedApart) {
    const auto first = dropSpider();
    play(1000);
    const auto second = dropSpider();
    play(500);
    // Under the second spider, across the first one's thread only.
    const platform::Rectangle firstThread = threadOf(*first);
    slide(5, screen().width - 5.0, firstThread.y + firstThread.height - 3);
    ASSERT_FALSE(second->killing());
    play(FRAME_MS);
    slideAcross(*second);
    play(FRAME_MS);
    EXPECT_TRUE(second->killing());
    EXPECT_EQ(webs->reports, (std::vector<double>{1, 1}));
}

TEST_F(Spiders, ADyingSpiderCannotBeCutAgain) {
    auto spider = dropSpider();
    play(1000);
    slideAcross(*spider);
    play(100);
    // The stroke runs just above the dying spider's centre, where its thread would be if it still
    // hung.
    slide(5, screen().width - 5.0, spider->y() - 5);
    play(FRAME_MS);
    EXPECT_EQ(killed->reports, std::vector<double>{1});
    EXPECT_EQ(webs->reports, std::vector<double>{1});
}

TEST_F(Spiders, TapsDoNothing) {
    auto spider = dropSpider();
    play(500);
    // The spider has a thread by now, but a tap has no sideways step that could cross it, and it
    // costs no life either.
    tapOn(*spider);
    EXPECT_FALSE(spider->killing());
    EXPECT_EQ(spider->life(), EnemyView::FULL_LIFE);
}

TEST_F(Spiders, CannotBeCutWhileTheGameIsPaused) {
    auto spider = dropSpider();
    play(1000);
    model->pause().setValue(true);
    slideAcross(*spider);
    EXPECT_FALSE(spider->killing());
}

// The thread must vanish on this path too, although no stroke touched it. The spider-killer
// mission counts only cuts, so its probe stays empty.
TEST_F(Spiders, ThePowerTakesTheThreadWithTheSpider) {
    auto spider = dropSpider();
    play(1000);
    game->megaKill();
    EXPECT_TRUE(spider->killing());
    EXPECT_EQ(threadOf(*spider).height, 0);
    EXPECT_TRUE(killed->reports.empty()) << "not a kill by touch";
}

TEST_F(Spiders, AnArrivalPlaysItsSoundOnlyAfterTheHoneyDropped) {
    game->hive().setHoney(120);
    // Empty means that the pause never came on. An empty optional does not equal false, so the
    // check below also fails if the game over never happened.
    std::optional<bool> soundBeforeTheDrop;
    const auto listener = model->pause().bindListener([&](const gaming::BindingEvent& event) {
        // Game over: the honey reached zero.
        if (event.data().asBool()) soundBeforeTheDrop = sounding(GameSoundBundle::REMOVE_HONEY_SOUND);
    });
    auto spider = dropSpider(GameFactory::SPIDER2);
    const double dropped = playUntil([&] { return !onField(*spider); });
    // The listener captures this test's locals by reference, so it has to leave the model before
    // they go out of scope.
    model->pause().unbindListener(listener);
    EXPECT_NEAR(dropped, 2000, 2 * FRAME_MS);
    EXPECT_EQ(game->hive().honey(), 0);
    EXPECT_EQ(soundBeforeTheDrop, false);
    EXPECT_TRUE(sounding(GameSoundBundle::REMOVE_HONEY_SOUND));
}

class SpidersBeforeHelp4 : public Spiders {
protected:
    // This runs after the base constructor and marks help 4 as not yet shown, which makes a new
    // spider start with cutting disabled.
    SpidersBeforeHelp4() { forgetHelp(HelpView4::NUMBER); }
};

TEST_F(SpidersBeforeHelp4, CannotBeCutForTwoSecondsThenTheHelpCutsThem) {
    auto spider = dropSpider();
    // HELP_DELAY is in seconds. The first stretch ends three frames before it and the next one, of
    // four frames, passes it by one.
    play(Spider1View::HELP_DELAY * 1000 - 3 * FRAME_MS);
    EXPECT_FALSE(spider->cutEnabled());
    slideAcross(*spider);
    EXPECT_FALSE(spider->killing());
    play(4 * FRAME_MS);
    EXPECT_EQ(countOnScreen<HelpView4>(), 1u);
    EXPECT_TRUE(model->pause().value());
    EXPECT_FALSE(spider->cutEnabled()) << "the help does the cutting";
}

// The help is marked as shown halfway through the wait. The spider still waits out its two
// seconds, but then it becomes cuttable instead of opening the help.
TEST_F(SpidersBeforeHelp4, CanBeCutAtTwoSecondsOnceAnotherSpiderTaughtIt) {
    auto spider = dropSpider();
    play(1000);
    model->setHelpShowed(HelpView4::NUMBER, true);
    play(1000 + FRAME_MS);
    EXPECT_EQ(countOnScreen<HelpView4>(), 0u);
    EXPECT_TRUE(spider->cutEnabled());
    slideAcross(*spider);
    EXPECT_TRUE(spider->killing());
}

TEST_F(SpidersBeforeHelp4, ASpiderGoneBeforeTheDelayLeavesNoHelpAndEntersAgainOnHold) {
    auto spider = dropSpider();
    play(500);
    spider->release();
    // In total 2500 ms have passed since the entry, so a wait that survived the release would have
    // opened the help and paused the game by now.
    play(2000);
    EXPECT_EQ(countOnScreen<HelpView4>(), 0u);
    EXPECT_FALSE(model->pause().value());
    auto again = dropSpider();
    // The pool hands back the same instance, which shows that entering puts the hold on again
    // rather than keeping an old state.
    EXPECT_EQ(again, spider);
    EXPECT_FALSE(again->cutEnabled());
}

}  // namespace
