/*
 * Exercises the shared behaviour of a help overlay through a minimal subclass: the pause it sets,
 * where panel and hand stand, the pulse, and which touch dismisses it. The fixture starts a game
 * with help 2 unlearned, places a 60 by 60 sprite at (100, 300) and journals changes of the two
 * pause flags in order. A touch test shows the overlay, plays one frame so that it is drawn and
 * can hear touches, then taps. Two counters separate a touch handed on by the overlay from one
 * that reaches the sprite's own listener.
 */
#include "game/play/help/HelpViewBase.hpp"

#include "game/play/BlossomView.hpp"

#include "gaming/components/Sprite.hpp"

#include "support/GameViewTest.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;

namespace {

// An overlay of the common tap kind, pointing at a plain sprite; it counts the touches it hands on.
class TapHelp : public HelpViewBase {
public:
    // The arguments are the help's number, which the tests look up with helpShowed(2), its text,
    // and the panel's distance from the bottom in design units.
    explicit TapHelp(GameView& game) : HelpViewBase(game, 2, "${help2}", 400) {}
    void show(const std::shared_ptr<gaming::Sprite>& target) override {
        showOnTarget(target, target->x() - rcpx(HAND_OFFSET), target->y(), handPulse());
    }
    int handedOn = 0;

protected:
    // Counts instead of acting, so a touch handed on twice, or not at all, shows up as a number
    // other than 1.
    void applyToTarget(platform::TouchEvent&) override { ++handedOn; }
};

class HelpViewBaseTest : public game_test::GameViewTest {
protected:
    HelpViewBaseTest() {
        // The learned flag is cleared before the game starts, so the tests don't depend on what
        // was stored earlier.
        forgetHelp(2);
        startGame();
        target = std::make_shared<gaming::Sprite>();
        auto area = std::make_shared<gaming::Quad>();
        target->addElement(area, {gaming::$width(60), gaming::$height(60)});
        game->addElement(target, {gaming::$x(100), gaming::$y(300)});
        targetListener = target->addEventListener(platform::TouchEvent::TOUCH, [this](platform::Event& event) {
            if (static_cast<platform::TouchEvent&>(event).getTouch(target.get(), platform::TouchPhase::Began)) {
                ++targetHeard;
            }
        });
        journalPause = model->pause().bindListener([this](const gaming::BindingEvent& e) {
            journal.push_back(std::string("pause ") + (e.data().asBool() ? "on" : "off"));
        });
        journalHelp = model->helpPause().bindListener([this](const gaming::BindingEvent& e) {
            journal.push_back(std::string("helpPause ") + (e.data().asBool() ? "on" : "off"));
        });
        // Drops whatever was recorded up to here, so a test reads just the changes it causes.
        journal.clear();
    }
    // The model belongs to the base fixture and outlives the journal, so the listeners that write
    // to the journal are unbound before it is destroyed.
    ~HelpViewBaseTest() override {
        model->pause().unbindListener(journalPause);
        model->helpPause().unbindListener(journalHelp);
    }

    std::shared_ptr<gaming::Sprite> target;
    platform::ScopedListener targetListener;
    int targetHeard = 0;  // touches that began on it
    std::vector<std::string> journal;
    gaming::BindingListener journalPause;
    gaming::BindingListener journalHelp;
};

TEST_F(HelpViewBaseTest, ShowingPausesTheGameForTheHelpAndPutsThePanelAndHandOnTop) {
    auto help = std::make_shared<TapHelp>(*game);
    help->show(target);
    EXPECT_EQ(journal, (std::vector<std::string>{"helpPause on", "pause on"}));
    ASSERT_EQ(game->children().size() >= 2, true);
    const auto count = game->children().size();
    EXPECT_EQ(game->children()[count - 2], help) << "the panel";
    EXPECT_EQ(game->children()[count - 1], help->hand());
    EXPECT_EQ(help->target(), target);

    // One design unit is 640/1360, about 0.47 pixels: the panel's bottom edge belongs at 640 -
    // floor(188.2) = 452 and the hand at 100 - 4.7 = 95.3.
    const double f = 640.0 / 1360;
    const platform::Rectangle panel = help->getBounds(game.get());
    EXPECT_NEAR(panel.x + panel.width / 2, 180, 1) << "centred";
    EXPECT_NEAR(panel.y + panel.height, 640 - std::floor(400 * f), 1) << "400 design units above the bottom";
    EXPECT_NEAR(help->hand()->x(), 100 - 10 * f, 1e-9);
    EXPECT_NEAR(help->hand()->y(), 300, 1e-9);
    EXPECT_FALSE(help->hand()->touchable());
}

TEST_F(HelpViewBaseTest, TheSentenceStaysInsideThePanelsInnerArea) {
    auto help = std::make_shared<TapHelp>(*game);
    help->show(target);
    const double f = 640.0 / 1360;
    const platform::Rectangle panel = help->getBounds(help.get());
    // Both rectangles are in the overlay's own space. The inner area runs from 13 to 437 design
    // units across and 13 to 101 down, about 6.1 to 205.6 by 6.1 to 47.5 pixels.
    const platform::Rectangle label = help->helpLabel().getBounds(help.get());
    EXPECT_EQ(help->helpLabel().text(), "${help2}");
    EXPECT_GE(label.x, panel.x + 13 * f);
    EXPECT_GE(label.y, panel.y + 13 * f);
    EXPECT_LE(label.x + label.width, panel.x + 437 * f);
    EXPECT_LE(label.y + label.height, panel.y + 101 * f);
    const platform::Rectangle text = help->helpLabel().textBounds();
    EXPECT_LE(text.width, label.width + 0.5) << "shrunk to fit";
    EXPECT_LE(text.height, label.height + 0.5);
}

TEST_F(HelpViewBaseTest, TheHandPulsesWhileTheGameIsPaused) {
    auto help = std::make_shared<TapHelp>(*game);
    help->show(target);
    // The scale falls from 1 to 0.9 in one second and returns in the next, so the checks fall at
    // 0.5, 1, 2 and 2.5 seconds.
    play(500);
    EXPECT_NEAR(help->hand()->scaleX(), 0.95, 0.01);
    play(500);
    EXPECT_NEAR(help->hand()->scaleX(), 0.9, 0.01);
    play(1000);
    EXPECT_NEAR(help->hand()->scaleX(), 1, 0.01);
    play(500);
    EXPECT_NEAR(help->hand()->scaleX(), 0.95, 0.01) << "again";
}

TEST_F(HelpViewBaseTest, ATouchElsewhereLeavesTheGamePaused) {
    auto help = std::make_shared<TapHelp>(*game);
    help->show(target);
    play(FRAME_MS);  // drawn once: it hears touches from now on
    // The sprite spans x 100 to 160, so x 300 misses it.
    tap(300, 100);
    EXPECT_TRUE(model->pause().value());
    EXPECT_TRUE(help->isShown());
    EXPECT_FALSE(model->helpShowed(2));
}

TEST_F(HelpViewBaseTest, ATouchOnTheTargetDismissesItAndActsOnceOnTheTarget) {
    auto help = std::make_shared<TapHelp>(*game);
    help->show(target);
    play(FRAME_MS);  // drawn once: it hears touches from now on
    journal.clear();
    tap(120, 320);
    EXPECT_TRUE(model->helpShowed(2));
    EXPECT_EQ(journal, (std::vector<std::string>{"helpPause off", "pause off"}));
    EXPECT_FALSE(help->isShown());
    EXPECT_EQ(help->hand()->parent(), nullptr);
    EXPECT_FALSE(help->isListening());
    EXPECT_EQ(help->handedOn, 1);
    EXPECT_EQ(targetHeard, 0) << "the dismissing touch reaches the target once, through the help";
    // With the overlay gone the same tap goes straight to the sprite.
    tap(120, 320);
    EXPECT_EQ(help->handedOn, 1);
    EXPECT_EQ(targetHeard, 1);
}

TEST_F(HelpViewBaseTest, ATouchBeforeItWasFirstDrawnIsNotHeard) {
    auto help = std::make_shared<TapHelp>(*game);
    help->show(target);
    tap(120, 320);
    EXPECT_TRUE(help->isShown());
    EXPECT_EQ(help->handedOn, 0);
    EXPECT_FALSE(model->helpShowed(2));
    play(FRAME_MS);
    tap(120, 320);
    EXPECT_FALSE(help->isShown());
    EXPECT_EQ(help->handedOn, 1);
}

TEST_F(HelpViewBaseTest, ReleasingTakesEverythingAwayAndLeavesTheFlagUnset) {
    auto help = std::make_shared<TapHelp>(*game);
    help->show(target);
    const std::size_t withHelp = game->children().size();
    help->release();
    // A second release must change nothing: the child count is down by two, panel and hand, and no
    // further.
    help->release();
    EXPECT_EQ(game->children().size(), withHelp - 2);
    EXPECT_FALSE(help->isListening());
    EXPECT_FALSE(model->helpShowed(2));
    // A pulse still running would shift the scale by about 0.07 in 700 ms, which the exact
    // comparison catches.
    const double scale = help->hand()->scaleX();
    play(700);
    EXPECT_EQ(help->hand()->scaleX(), scale) << "the pulse stopped";
}

}  // namespace
