/*
 * Opens the missions screen from the menu and checks its scrolling list against the model's
 * missions. Each test starts with the list already shown, and some leave for the menu, change a
 * mission there and come back. Rows are found through the list's renderers and compared with the
 * missions they hold, which shows both their order and whether they survive a visit to another
 * screen.
 */
#include "game/model/missions/GameMissions.hpp"
#include "game/model/missions/MissionBase.hpp"
#include "game/screens/MissionItemRenderer.hpp"
#include "game/screens/MissionsView.hpp"

#include "game/support/GameBootTest.hpp"

using namespace game;
using game_test::GameBootTest;

namespace {

class MissionsScreenTest : public GameBootTest {
protected:
    // The earlier run is stored before the boot, as start-up would otherwise bring up the language
    // prompt. If the assertion in showMissions fails, GoogleTest skips the test body, so no test
    // works on the wrong screen.
    void SetUp() override {
        storeEarlierRun();
        bootToMenu();
        showMissions();
    }
    void showMissions() {
        request(gaming::ViewStateEvent::SWITCH_TO_STATE, ViewStates::MISSIONS);
        runMs(FRAME_MS);
        ASSERT_EQ(shownScreen(), "MissionsView");
    }
    void backToMenu() {
        request(gaming::ViewStateEvent::SWITCH_TO_STATE, ViewStates::MENU);
        runMs(FRAME_MS);
    }
    std::shared_ptr<MissionsView> missions() const { return screen<MissionsView>(ViewStates::MISSIONS); }
    std::vector<std::shared_ptr<MissionItemRenderer>> rows() const {
        std::vector<std::shared_ptr<MissionItemRenderer>> found;
        // Keeps the list's own order. A renderer of another kind would become a null entry, not be
        // skipped, so indexes still match those of the missions.
        for (const auto& renderer : missions()->dataRenderer()->renderers())
            found.push_back(std::dynamic_pointer_cast<MissionItemRenderer>(renderer));
        return found;
    }
};

}  // namespace

TEST_F(MissionsScreenTest, OneRowPerMissionInTheListsOrder) {
    const auto all = GameMissions::missionsOf(model()->gameMissions().allMissions());
    ASSERT_EQ(all.size(), 50u);
    const auto shown = rows();
    ASSERT_EQ(shown.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Compares pointers: the row must hold the model's own mission, not an equal copy, or
        // later changes would not reach it.
        EXPECT_EQ(shown[i]->mission(), all[i]) << i;
        EXPECT_EQ(shown[i]->parent(), missions()->map().get()) << i;
        EXPECT_FALSE(shown[i]->touchable()) << i;
    }
    EXPECT_EQ(shown[0]->titleTxt()->text(), all[0]->title());
    EXPECT_EQ(shown[0]->descriptionTxt()->text(), all[0]->description());
    EXPECT_EQ(shown[0]->toCompleteTxt()->text(), "${mission_remaining_to_complete} " + all[0]->remaining());
    EXPECT_EQ(shown[0]->statusBtn()->upState()->name(), "MissionOpen");
}

TEST_F(MissionsScreenTest, TheListHasOneScreenPerRowAndStartsOnTheFirstRow) {
    const auto& map = missions()->map();
    // Screens are counted from 1, so the 50 rows are screens 1 to 50.
    EXPECT_EQ(map->numScreens(), 50u);
    EXPECT_EQ(map->currentScreen(), 1);
    // A screen is one row: 120 design units, at half a pixel each.
    EXPECT_EQ(map->screenHeight(), 60);
    EXPECT_EQ(map->duration, 50);
    EXPECT_EQ(map->sensitivity, 20);
    // Screen 1 puts the first row 5 design units below the list's top; rows below its height hide.
    const auto shown = rows();
    // 5 design units at half a pixel each give 2.5; the tolerance of 1 leaves room for rounding to
    // whole pixels.
    EXPECT_NEAR(shown[0]->y(), 2.5, 1);
    EXPECT_TRUE(shown[0]->visible());
    EXPECT_FALSE(shown.back()->visible());
}

TEST_F(MissionsScreenTest, EachVisitScrollsBackToTheFirstRowAndCountsAfresh) {
    // Moves away from the first row, so that the later check for screen 1 proves a reset.
    missions()->map()->showScreen(12);
    EXPECT_EQ(missions()->missionsTxt()->text(), "${missions_text} (0 / 50)");
    backToMenu();
    const auto first = GameMissions::missionsOf(model()->gameMissions().allMissions()).front();
    // Completed while the list is off the screen, so the heading has to be counted again on the
    // next visit.
    first->completed().setValue(true);
    showMissions();
    runMs(200);
    EXPECT_EQ(missions()->map()->currentScreen(), 1);
    // At screen 1 the viewport offset is one screen height, not zero.
    EXPECT_EQ(missions()->map()->viewPortY(), missions()->map()->screenHeight());
    EXPECT_EQ(missions()->missionsTxt()->text(), "${missions_text} (1 / 50)");
    EXPECT_EQ(missions()->missionsTxt()->textLocalized(), "My Missions (1 / 50)");
}

TEST_F(MissionsScreenTest, ARowFollowsItsMissionWithoutBeingRebuilt) {
    // The row is held across the whole test. Its text must follow savedValue even while the menu
    // is showing, and after the return the list must hand back this same object.
    const auto row = rows()[3];
    const auto mission = row->mission();
    backToMenu();
    mission->savedValue().setValue(mission->savedValue().value() + 1);
    EXPECT_EQ(row->toCompleteTxt()->text(), "${mission_remaining_to_complete} " + mission->remaining());
    mission->completed().setValue(true);
    showMissions();
    EXPECT_EQ(rows()[3], row);
    EXPECT_EQ(row->toCompleteTxt()->text(), "${mission_completed}");
    EXPECT_EQ(row->statusBtn()->upState()->name(), "MissionCompleted");
    EXPECT_EQ(row->statusBtn()->downState()->name(), "MissionCompleted");
}

TEST_F(MissionsScreenTest, TheBackKeyDoesNothingButTheBackButtonReturns) {
    pressBack();
    EXPECT_EQ(shownScreen(), "MissionsView");
    EXPECT_EQ(openPopUp(), "");
    tapButton(*missions(), "BackUpButton");
    EXPECT_EQ(shownScreen(), "MenuView");
}

TEST_F(MissionsScreenTest, ADragOnARowScrollsTheList) {
    const auto row = rows()[0];
    // The finger goes down in the middle of the first row. Rows are not touchable, so the list
    // itself has to take the drag.
    const auto bounds = row->getBounds(nullptr);
    const float x = float(bounds.x + bounds.width / 2), y = float(bounds.y + bounds.height / 2);
    rt.pointers().push({platform::PointerEvent::Kind::Down, 0, x, y});
    runMs(FRAME_MS);
    // Ten moves of 20 pixels, each followed by a frame, carry the finger 200 pixels up. With rows
    // 60 pixels high that is a little over three rows, well past the first.
    for (int step = 1; step <= 10; ++step) {
        rt.pointers().push({platform::PointerEvent::Kind::Move, 0, x, y - float(step * 20)});
        runMs(FRAME_MS);
    }
    rt.pointers().push({platform::PointerEvent::Kind::Up, 0, x, y - 200});
    runMs(1000);
    EXPECT_GT(missions()->map()->currentScreen(), 1);
    EXPECT_EQ(shownScreen(), "MissionsView");
}
