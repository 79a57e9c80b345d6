/*
 * Drives a map of equally sized screens by touch and by direct calls, and checks where its
 * viewport ends up and which events it sends. The fixture's make builds the map, gives it a
 * separate animation clock and records its events as text such as "screenChange 0 3". Touch timing
 * follows the runtime's virtual time while snapping follows the animation clock, so a test moves
 * the two on independently. Most tests call make, drag or move to a screen, advance the clock, and
 * then compare viewport, screen index and events.
 */
#include "components_fixture.hpp"

#include "gaming/components/NavigationMap.hpp"
#include "gaming/components/Quad.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

#include "platform/animation/AnimationClock.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gaming {
namespace {

// A 400 × 400 map on a 400 × 400 stage, with screens 100 units long and a clock of its own.
class NavigationMapTest : public test_support::ComponentsTest {
protected:
    // May be called more than once in a test: each call replaces the map, but events and updates
    // keep what earlier maps added.
    void make(const char* direction, unsigned screens = 10) {
        setStage(400, 400);
        map = std::make_shared<NavigationMap>(direction);
        stage->addChild(map);
        map->setActualSize(400, 400);
        map->setScreenWidth(100);
        map->setScreenHeight(100);
        map->setNumScreens(screens);
        // Without a clock of its own the snapping could not be stopped halfway: wait does not move
        // this one, only animate does.
        map->animation().setClock(clock);
        for (const char* type : {"screenMoving", "screenChanging", "screenChange", "screenUpdate"}) {
            listeners.emplace_back(map->addEventListener(type, [this](platform::Event& event) {
                const auto& e = static_cast<NavigationMapEvent&>(event);
                // Updates are only counted, so the expected event lists do not depend on how many
                // animation steps were run.
                if (e.type() != "screenUpdate") events.push_back(e.type() + " " + std::to_string(e.fromIndex) + " " + std::to_string(e.toIndex));
                else ++updates;
            }));
        }
    }
    void wait(double ms) { rt.advanceVirtualTime(ms); }
    // The clock counts in seconds, hence the division.
    void animate(double ms) { clock->advanceTime(ms / 1000); }
    // A finger down at (200, 200), moved by (dx, dy) in steps, released `ms` after it touched.
    void drag(float dx, float dy, double ms = 10000) {
        down(200, 200);
        move(200 + dx / 2, 200 + dy / 2);
        move(200 + dx, 200 + dy);
        wait(ms);
        up(200 + dx, 200 + dy);
    }

    std::shared_ptr<platform::AnimationClock> clock = std::make_shared<platform::AnimationClock>();
    std::shared_ptr<NavigationMap> map;
    // Declared after the map, so the listeners are released before the fixture lets go of it.
    std::vector<platform::ScopedListener> listeners;
    std::vector<std::string> events;
    int updates = 0;
};

TEST_F(NavigationMapTest, DefaultsAndTheShield) {
    make(Direction::HORIZONTAL);
    EXPECT_EQ(map->direction(), "horizontal");
    EXPECT_EQ(map->userMovementRatio, 0.7);
    EXPECT_EQ(map->sensitivity, 10);
    EXPECT_EQ(map->transition, "easeOut");
    EXPECT_EQ(map->duration, 800);
    EXPECT_EQ(map->animation().duration(), 800);
    EXPECT_TRUE(map->touchableWhereTransparent());
    EXPECT_EQ(map->getChildAt(0), map->mouseShield());
    EXPECT_EQ(NavigationMap().screenWidth(), 0);  // the map's own size until set
}

TEST_F(NavigationMapTest, ChildrenMoveAgainstTheViewport) {
    make(Direction::VERTICAL);
    auto row = std::make_shared<Quad>();
    map->addElement(row, {$y(500), $x(20), $width(30)});
    EXPECT_EQ(row->y(), 500);
    // The fraction is cut off: the viewport stands at 120 and the row at 500 - 120 = 380. The
    // other axis and the width stay as they were.
    map->setViewPortY(120.7);
    EXPECT_EQ(map->viewPortY(), 120);
    EXPECT_EQ(row->y(), 380);
    EXPECT_EQ(row->x(), 20);
    EXPECT_EQ(row->width(), 30);
}

TEST_F(NavigationMapTest, MapSizeComesFromTheContentUntilSet) {
    make(Direction::VERTICAL, 0);
    // The last row starts at 400 and is 90 high, so the content ends at 490; 4.9 screens of 100
    // count as five.
    for (int i = 0; i < 5; ++i) map->addElement(std::make_shared<Quad>(), {$y(i * 100.0), $height(90)});
    EXPECT_EQ(map->mapHeight(), 490);
    EXPECT_EQ(map->numScreens(), 5u);
    map->setMapHeight(1000);
    EXPECT_EQ(map->numScreens(), 10u);
    // A count set by hand takes precedence over the one derived from the map height, which would
    // still be 10.
    map->setNumScreens(3);
    EXPECT_EQ(map->numScreens(), 3u);
}

TEST_F(NavigationMapTest, DragMovesTheViewportOnlyBeyondTheSensitivity) {
    make(Direction::VERTICAL);
    down(200, 200);
    // 5 units is within the sensitivity of 10, so the viewport stays and no event is sent.
    move(200, 195);
    EXPECT_EQ(map->viewPortY(), 0);
    EXPECT_TRUE(events.empty());
    // The movement is taken from the last touch point, not from where the finger went down: 180 -
    // 195 = -15.
    move(200, 180);
    EXPECT_EQ(map->viewPortY(), 10);  // 15 pixels × 0.7, rounded down
    EXPECT_EQ(events, (std::vector<std::string>{"screenMoving 0 -1"}));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(map->lastMovement()->y, -15);
    EXPECT_EQ(map->startPosition()->y, 0);
}

TEST_F(NavigationMapTest, ShortSlowTouchSnapsBackToItsScreen) {
    make(Direction::VERTICAL);
    map->showScreen(2);
    // Drops the screenChange that showScreen has just sent, leaving only the events of the touch.
    events.clear();
    down(200, 200);
    // Too short to count as a drag, yet the release still announces a move, from screen 2 to
    // itself.
    move(200, 205);
    wait(500);
    up(200, 205);
    EXPECT_EQ(map->viewPortY(), 200);
    EXPECT_EQ(map->currentScreen(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"screenChanging 2 2"}));
}

TEST_F(NavigationMapTest, SnappingRulesOfBothDirections) {
    struct Case {
        const char* direction;
        double drag;  // viewport movement, in pixels, from screen 2
        int screen;
    };
    const Case cases[] = {
        {Direction::HORIZONTAL, 40, 3},  {Direction::HORIZONTAL, 20, 2},  {Direction::HORIZONTAL, -20, 2},
        {Direction::HORIZONTAL, -50, 1}, {Direction::VERTICAL, 40, 3},    {Direction::VERTICAL, 20, 2},
        {Direction::VERTICAL, -20, 1},   {Direction::VERTICAL, -80, 2},
    };
    for (const auto& c : cases) {
        make(c.direction);
        // With a ratio of 1 a drag in pixels is the viewport's own distance: 40 forward from
        // screen 2 leaves it at 240, and it goes on to screen 3.
        map->userMovementRatio = 1;
        map->showScreen(2);
        const bool horizontal = std::string(c.direction) == Direction::HORIZONTAL;
        // The viewport moves against the finger.
        drag(horizontal ? float(-c.drag) : 0, horizontal ? 0 : float(-c.drag));
        EXPECT_EQ(map->currentScreen(), c.screen) << c.direction << " " << c.drag;
        // Longer than the 800 ms duration, so the snapping is over when the viewport is compared.
        animate(2000);
        EXPECT_EQ(horizontal ? map->viewPortX() : map->viewPortY(), c.screen * 100) << c.direction << " " << c.drag;
        // The next pass puts a new map on the same stage, so the old map and its touches have to
        // go first.
        stage->removeChildren();
        touches.cancelAll(stage.get());
    }
}

TEST_F(NavigationMapTest, FastFlickAddsMomentum) {
    make(Direction::VERTICAL);
    map->showScreen(5);
    drag(0, -200, 100);  // half the stage height in 100 ms: 2 screens
    // The drag itself reached 6.4 screens (140 pixels at 0.7), snapping to 7; the flick carries
    // it 2 further.
    EXPECT_EQ(map->currentScreen(), 9);
}

TEST_F(NavigationMapTest, InstantReleaseGoesToTheFirstScreen) {
    make(Direction::HORIZONTAL);
    map->showScreen(4);
    drag(-60, 0, 0);
    EXPECT_EQ(map->currentScreen(), 0);
}

TEST_F(NavigationMapTest, MovesAreClampedAtBothEnds) {
    make(Direction::HORIZONTAL, 5);
    // Five screens have the indexes 0 to 4, so 20 becomes 4 and the viewport ends at 4 × 100. With
    // no screens at all the index stays 0.
    map->moveToScreen(20);
    EXPECT_EQ(map->currentScreen(), 4);
    animate(800);
    EXPECT_EQ(map->viewPortX(), 400);
    map->moveToScreen(-3);
    EXPECT_EQ(map->currentScreen(), 0);
    animate(800);
    EXPECT_EQ(map->viewPortX(), 0);
    make(Direction::HORIZONTAL, 0);
    map->moveToScreen(3);
    EXPECT_EQ(map->currentScreen(), 0);
}

TEST_F(NavigationMapTest, MoveAnnouncesChangingAtOnceAndChangeAtTheEnd) {
    make(Direction::VERTICAL);
    map->moveToScreen(3);
    // The index changes as soon as the move starts, long before the viewport arrives.
    EXPECT_EQ(map->currentScreen(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"screenChanging 0 3"}));
    animate(400);
    EXPECT_GT(map->viewPortY(), 0);
    EXPECT_LT(map->viewPortY(), 300);
    EXPECT_GT(updates, 0);
    animate(400);
    EXPECT_EQ(map->viewPortY(), 300);
    EXPECT_EQ(events, (std::vector<std::string>{"screenChanging 0 3", "screenChange 0 3"}));
}

TEST_F(NavigationMapTest, SettlingOnTheCurrentScreenTakesAFullDurationOnlyWhenVertical) {
    make(Direction::VERTICAL);
    map->moveToScreen(0);
    EXPECT_EQ(map->animation().duration(), 800);
    make(Direction::HORIZONTAL);
    map->moveToScreen(0);
    // A horizontal move takes time in proportion to its distance, and here there is none.
    EXPECT_EQ(map->animation().duration(), 0);
    map->setViewPortX(25);
    map->moveToScreen(0);
    EXPECT_EQ(map->animation().duration(), 400);  // 2 × 800 × a quarter screen
}

TEST_F(NavigationMapTest, TouchStopsTheSnapping) {
    make(Direction::VERTICAL);
    map->moveToScreen(3);
    animate(200);
    const double reached = map->viewPortY();
    down(200, 200);
    // Together with the first 200 ms this would have completed the move, so an unchanged viewport
    // shows that the touch stopped it.
    animate(600);
    EXPECT_EQ(map->viewPortY(), reached);
    EXPECT_FALSE(map->animation().isPlaying());
}

TEST_F(NavigationMapTest, ShowScreenJumpsEvenBeyondTheLastScreen) {
    make(Direction::VERTICAL, 2);
    // Unlike moveToScreen this does not clamp: with two screens, index 3 still puts the viewport
    // at 300. No screenChanging comes before the change.
    map->showScreen(3);
    EXPECT_EQ(map->viewPortY(), 300);
    EXPECT_EQ(map->currentScreen(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"screenChange 0 3"}));
}

}  // namespace
}  // namespace gaming
