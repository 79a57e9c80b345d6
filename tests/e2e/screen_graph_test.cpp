// The screen graph of the menu side, through the real program: every step a player can take
// that does not need a running game, checked by what the tree dumps show.

#include "game/screens/GameURLs.hpp"

#include "e2e/support/HeadlessGame.hpp"
#include "e2e/support/Journey.hpp"
#include "e2e/support/TraceLines.hpp"
#include "e2e/support/TreeQueries.hpp"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

// A stored locale keeps the language question away at the start, so a test that stores this record
// finds the menu alone, while one that doesn't finds LocalePopUpView over it.
const nlohmann::json EARLIER_RUN = {{"locale", "en"}};
// The menu with nothing open over it. An open pop-up would add PopUpCover and its own view to the
// list, so comparing with this also proves that no pop-up is left.
const Shown MENU{"MenuView"};

// googletest builds a new fixture for each test, so record, trace and log start in an empty
// folder, and what one test stores can't reach another.
struct ScreenGraph : ::testing::Test {
    // HeadlessGame::run pastes extra options as they are into a shell command, so the path has to
    // bring its own quotes.
    std::string traced() const { return "--trace '" + game.file("trace.jsonl").string() + "'"; }
    // The last screen switch or pop-up the trace tells of, as "event to by"; "" without one.
    std::string lastTrigger() const {
        // Points into the vector below, so it may only be set once the vector has stopped growing:
        // a push_back can move the elements.
        const nlohmann::json* last = nullptr;
        std::vector<nlohmann::json> lines;
        for (const char* event : {"viewStateSwitched", "popUpOpened"})
            for (auto& line : traceEvents(game.file("trace.jsonl"), event)) lines.push_back(std::move(line));
        // The two kinds of event are gathered one after the other, not by time, so the frame
        // number decides. With >= a tie goes to the line gathered later: a switch and a pop-up
        // both in frame 240 give the pop-up.
        for (const auto& line : lines)
            if (!last || line["frame"].get<int>() >= (*last)["frame"].get<int>()) last = &line;
        // A missing field leaves its place empty but keeps the spaces: a pop-up line without "by"
        // gives "popUpOpened exit " with a space at the end, which doesn't equal the expected
        // text.
        return last ? last->value("event", "") + " " + last->value("to", "") + " " + last->value("by", "") : "";
    }

    // Journeys keep a reference to this, and copies of a journey share it: they write the same
    // script, look files, log, trace and record.
    HeadlessGame game;
};

}  // namespace

TEST_F(ScreenGraph, TheProgramBootsThroughBothSplashesIntoTheMenu) {
    // One run is enough for all three stages, as no later dump depends on what an earlier one
    // showed.
    const std::string script = "at 1000 dump-tree " + game.file("company.json").string() + "\n" +
                               "at 2500 dump-tree " + game.file("splash.json").string() + "\n" +
                               "at 4000 dump-tree " + game.file("menu.json").string() + "\n";
    ASSERT_EQ(game.run(script, 4100), 0) << game.log();
    EXPECT_EQ(childTypes(findType(game.tree("company.json")["classic"], "Waxmoor")), Shown{"CompanySplash"});
    // During the first splash the dump has no GPU tree yet, so only the classic layer can be
    // asked.
    EXPECT_TRUE(game.tree("company.json")["gpu"].is_null());
    EXPECT_EQ(childTypes(findType(game.tree("splash.json")["classic"], "Waxmoor")), Shown{"GameSplash"});
    const auto menu = game.tree("menu.json");
    EXPECT_EQ(shownOnClassicLayer(menu), Shown{"Waxmoor"});
    // Waxmoor stays on the classic layer after the boot, so an empty child list is what shows that
    // both splashes were taken away.
    EXPECT_TRUE(childTypes(findType(menu["classic"], "Waxmoor")).empty());
    EXPECT_EQ(shownOnMainView(menu), (Shown{"MenuView", "PopUpCover", "LocalePopUpView"}));
    // The record exists from the first run.
    EXPECT_TRUE(game.storedRecord().contains("startDate"));
}

TEST_F(ScreenGraph, TheFirstStartAsksForALanguageAndTheBackKeyClosesTheQuestion) {
    Journey journey(game);
    // The reference is to the journey's own last tree, which the next look replaces, so the checks
    // on it come before that look.
    const Node& asked = journey.look();
    ASSERT_EQ(journey.exitCode(), 0) << game.log();
    EXPECT_EQ(shownOnMainView(asked), (Shown{"MenuView", "PopUpCover", "LocalePopUpView"}));
    EXPECT_NE(findTexture(*findType(asked["gpu"], "LocalePopUpView"), "LanguageEngActiveButton"), nullptr);
    journey.act("key back");
    EXPECT_EQ(shownOnMainView(journey.look()), MENU);
}

TEST_F(ScreenGraph, BackOnTheMenuOpensTheExitQuestionAndBackAgainClosesIt) {
    game.storeRecord(EARLIER_RUN);
    Journey journey(game, Journey::MENU_SHOWN_MS, traced());
    EXPECT_EQ(shownOnMainView(journey.look()), MENU);
    journey.act("key back");
    EXPECT_EQ(shownOnMainView(journey.look()), (Shown{"MenuView", "PopUpCover", "ExitPopUpView"}));
    // The last word tells the key from the button: the menu's own button opens the same question
    // with "openPoPup" in its place.
    EXPECT_EQ(lastTrigger(), "popUpOpened exit back");
    journey.act("key back");
    EXPECT_EQ(shownOnMainView(journey.look()), MENU);
    const auto closed = traceEvents(game.file("trace.jsonl"), "popUpClosed");
    // Stops the test here when the list is empty, since the next line reads its first element.
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0]["name"], "exit");
}

TEST_F(ScreenGraph, TheBackgroundAndTheReturnFromItChangeNoScreenOfTheMenuSide) {
    game.storeRecord(EARLIER_RUN);
    // In the background a frame lasts a second. The assets are still loaded on the return, so the
    // hibernate screen that covers their reload is gone by the next frame.
    ASSERT_EQ(game.run("at 4000 deactivate\nat 5000 dump-tree " + game.file("away.json").string() +
                           "\nat 6000 activate\nat 6100 dump-tree " + game.file("back.json").string() + "\n",
                       6200),
              0)
        << game.log();
    EXPECT_EQ(shownOnMainView(game.tree("away.json")), MENU);
    EXPECT_EQ(shownOnMainView(game.tree("back.json")), MENU);
}

TEST_F(ScreenGraph, TheBackgroundChangesNeitherTheCreditsNorTheMissions) {
    game.storeRecord(EARLIER_RUN);
    Journey atMenu(game, Journey::MENU_SHOWN_MS, traced());
    ASSERT_EQ(shownOnMainView(atMenu.look()), MENU) << game.log();
    for (const char* button : {"CreditsUpButton", "MissionsUpButton"}) {
        // The copy takes over the script, the clock and the last tree, so each button is tapped
        // from the same menu without a new look at it.
        Journey journey = atMenu;
        ASSERT_TRUE(journey.tap(button)) << button;
        // Kept by value, because the look after the return replaces the tree it was read from.
        const Shown before = shownOnMainView(journey.look());
        // The assets are still loaded on the return, so the hibernate screen that covers their
        // reload is gone by the next frame.
        journey.act("deactivate", 2000);
        // Settles for 100 ms instead of the usual 500, so the look comes right after the return:
        // deactivated at 4700, activated at 6700, looked at 6800.
        journey.act("activate", 100);
        EXPECT_EQ(shownOnMainView(journey.look()), before) << button;
        EXPECT_TRUE(traceEvents(game.file("trace.jsonl"), "popUpOpened").empty()) << button;
    }
}

TEST_F(ScreenGraph, ALostGpuContextIsCoveredOnTheClassicLayerUntilRebuilt) {
    game.storeRecord(EARLIER_RUN);
    // The first dump comes 40 ms after the loss, while the cover is still up; the second leaves
    // five seconds for the rebuilding.
    ASSERT_EQ(game.run("at 4000 context-loss\nat 4040 dump-tree " + game.file("lost.json").string() +
                           "\nat 9000 dump-tree " + game.file("rebuilt.json").string() + "\n",
                       9100),
              0)
        << game.log();
    EXPECT_EQ(shownOnClassicLayer(game.tree("lost.json")), (Shown{"Waxmoor", "LostContextView"}));
    EXPECT_EQ(shownOnClassicLayer(game.tree("rebuilt.json")), Shown{"Waxmoor"});
    EXPECT_EQ(shownOnMainView(game.tree("rebuilt.json")), MENU);
}

TEST_F(ScreenGraph, EachMenuButtonLeadsWhereItSays) {
    struct Case {
        const char* button;
        // A switch of state replaces MenuView, while a pop-up leaves it in the list and adds the
        // cover and its own view.
        Shown shown;
        const char* trigger;
    };
    const Case cases[] = {
        {"MissionsUpButton", {"MissionsView"}, "viewStateSwitched missions switchToState"},
        {"CreditsUpButton", {"CreditsView"}, "viewStateSwitched credits switchToState"},
        {"LanguageUpButton", {"MenuView", "PopUpCover", "LocalePopUpView"}, "popUpOpened locale openPoPup"},
        {"CancelUpButton", {"MenuView", "PopUpCover", "ExitPopUpView"}, "popUpOpened exit openPoPup"},
    };
    game.storeRecord(EARLIER_RUN);
    Journey atMenu(game, Journey::MENU_SHOWN_MS, traced());
    ASSERT_EQ(shownOnMainView(atMenu.look()), MENU) << game.log();
    for (const auto& c : cases) {
        Journey journey = atMenu;
        ASSERT_TRUE(journey.tap(c.button)) << c.button;
        EXPECT_EQ(shownOnMainView(journey.look()), c.shown) << c.button;
        EXPECT_EQ(lastTrigger(), c.trigger);
    }
}

TEST_F(ScreenGraph, PlayFadesThroughTheLoadingScreenToTheGame) {
    game.storeRecord(EARLIER_RUN);
    Journey journey(game);
    ASSERT_EQ(shownOnMainView(journey.look()), MENU) << game.log();
    // Halfway through the fade to the loading screen.
    ASSERT_TRUE(journey.tap("PlayUpButton", "", 150));
    // Two views can be present during a fade, so the test searches the list for LoadingView
    // instead of comparing the whole list.
    const Shown during = shownOnMainView(journey.look());
    EXPECT_NE(std::find(during.begin(), during.end(), "LoadingView"), during.end());
    journey.wait(3000);
    EXPECT_EQ(shownOnMainView(journey.look()), Shown{"GameView"});
}

TEST_F(ScreenGraph, TheCreditsReturnToTheMenuByTheirButtonAndByTheBackKey) {
    game.storeRecord(EARLIER_RUN);
    Journey journey(game, Journey::MENU_SHOWN_MS, traced());
    ASSERT_EQ(shownOnMainView(journey.look()), MENU) << game.log();
    ASSERT_TRUE(journey.tap("CreditsUpButton"));
    EXPECT_EQ(shownOnMainView(journey.look()), Shown{"CreditsView"});
    // Copied while the credits are showing, so both ways back start from the same moment.
    Journey byKey = journey;
    ASSERT_TRUE(journey.tap("BackUpButton"));
    EXPECT_EQ(shownOnMainView(journey.look()), MENU);
    // Both journeys trace to the same file, so the trigger has to be read before byKey looks and
    // runs the program again.
    EXPECT_EQ(lastTrigger(), "viewStateSwitched menu switchToState");
    byKey.act("key back");
    EXPECT_EQ(shownOnMainView(byKey.look()), MENU);
    EXPECT_EQ(lastTrigger(), "viewStateSwitched menu back");
}

TEST_F(ScreenGraph, TheMissionsIgnoreTheBackKeyAndReturnByTheirButton) {
    game.storeRecord(EARLIER_RUN);
    Journey journey(game, Journey::MENU_SHOWN_MS, traced());
    ASSERT_EQ(shownOnMainView(journey.look()), MENU) << game.log();
    ASSERT_TRUE(journey.tap("MissionsUpButton"));
    const Node& missions = journey.look();
    EXPECT_EQ(shownOnMainView(missions), Shown{"MissionsView"});
    EXPECT_NE(findText(missions["gpu"], "My Missions (0 / 50)"), nullptr);
    journey.act("key back");
    EXPECT_EQ(shownOnMainView(journey.look()), Shown{"MissionsView"});
    // The newest trigger is still the one that led here, so the key caused neither a switch nor a
    // pop-up.
    EXPECT_EQ(lastTrigger(), "viewStateSwitched missions switchToState") << "the key led nowhere";
    ASSERT_TRUE(journey.tap("BackUpButton"));
    EXPECT_EQ(shownOnMainView(journey.look()), MENU);
}

TEST_F(ScreenGraph, CancellingTheExitOnlyClosesTheQuestion) {
    game.storeRecord(EARLIER_RUN);
    Journey journey(game);
    ASSERT_EQ(shownOnMainView(journey.look()), MENU) << game.log();
    journey.act("key back");
    // A tap aims at the last look, and before this one that was the menu without the question,
    // where no ExitPopUpView would be found.
    journey.look();
    // The menu has a CancelUpButton too, the one that opens this question, so the search is
    // limited to the pop-up.
    ASSERT_TRUE(journey.tap("CancelUpButton", "ExitPopUpView"));
    EXPECT_EQ(shownOnMainView(journey.look()), MENU);
}

TEST_F(ScreenGraph, ConfirmingTheExitStoresTheRecordAndEndsTheProgram) {
    game.storeRecord(EARLIER_RUN);
    Journey journey(game);
    ASSERT_EQ(shownOnMainView(journey.look()), MENU) << game.log();
    // Changes a setting that the stored record doesn't hold, so that its value at the end can show
    // that the game saved.
    ASSERT_TRUE(journey.tap("SoundOnUpButton"));
    journey.act("key back");
    journey.look();
    ASSERT_TRUE(journey.tap("ConfirmUpButton", "ExitPopUpView"));
    journey.wait(60000);
    // The program ends by itself long before the look.
    EXPECT_TRUE(journey.look().is_null());
    // A failed run would give a null tree as well; the exit code of 0 tells the intended end from
    // a crash.
    EXPECT_EQ(journey.exitCode(), 0) << game.log();
    EXPECT_EQ(game.storedRecord().value("muteSounds", false), true);
}

TEST_F(ScreenGraph, ChoosingRussianSwitchesEveryTextAndClosesTheQuestion) {
    Journey journey(game);
    ASSERT_EQ(shownOnMainView(journey.look()), (Shown{"MenuView", "PopUpCover", "LocalePopUpView"})) << game.log();
    ASSERT_TRUE(journey.tap("LanguageRuUpButton", "LocalePopUpView"));
    const Node& menu = journey.look();
    EXPECT_EQ(shownOnMainView(menu), MENU);
    EXPECT_NE(findText(menu["gpu"], "Лучшее время"), nullptr);
    // Stored with the next save: going to the background is one.
    journey.act("deactivate");
    // An action is only written into the script. Without this look the program would never run
    // with the trip to the background, and the record would be read too early.
    journey.look();
    EXPECT_EQ(game.storedRecord().value("locale", ""), "ru");
}

TEST_F(ScreenGraph, AfterNinetySecondsTheMenuInvitesARatingOnce) {
    game.storeRecord(EARLIER_RUN);
    // Ninety seconds pass quickly in the background, a frame a second.
    Journey journey(game);
    journey.act("deactivate");
    // Brings the clock from 4500 to 92500 ms, so the return to the foreground falls after the
    // ninety seconds.
    journey.wait(88000);
    journey.act("activate");
    const Node& back = journey.look();
    ASSERT_EQ(journey.exitCode(), 0) << game.log();
    // The time alone opens nothing: the invitation comes on the next return to the menu, which the
    // trip to the credits brings about.
    EXPECT_EQ(shownOnMainView(back), MENU);
    ASSERT_TRUE(journey.tap("CreditsUpButton"));
    journey.act("key back");
    EXPECT_EQ(shownOnMainView(journey.look()), (Shown{"MenuView", "PopUpCover", "RatePopUpView"}));
    // Three journeys part here with the invitation open, one for each answer: cancel, confirm and
    // the back key.
    Journey confirming = journey;
    Journey byKey = journey;
    ASSERT_TRUE(journey.tap("CancelUpButton", "RatePopUpView"));
    EXPECT_EQ(shownOnMainView(journey.look()), MENU);
    journey.look();
    // A second trip like the one that brought the invitation; this time the menu has to stay
    // alone.
    ASSERT_TRUE(journey.tap("CreditsUpButton"));
    journey.act("key back");
    EXPECT_EQ(shownOnMainView(journey.look()), MENU);

    ASSERT_TRUE(confirming.tap("ConfirmUpButton", "RatePopUpView"));
    EXPECT_EQ(shownOnMainView(confirming.look()), MENU);
    // The store page opens: the log names its link, or says it is not configured in this build.
    const auto& store = game::GameURLs::MORE_URL;
    // Each run writes the log anew, so it is read here, before byKey looks, while it still belongs
    // to the confirming run.
    EXPECT_NE(game.log().find(std::string(store.url.empty() ? store.name : store.url)), std::string::npos)
        << game.log();

    byKey.act("key back");
    EXPECT_EQ(shownOnMainView(byKey.look()), MENU);
}
