/*
 * Checks the pop-ups over the menu of a fully booted application: pause, exit, locale and rating.
 * A test stores the record of an earlier run, boots to the menu, opens a pop-up by its state and
 * presses a button by name or the back key. It then looks at what is left: the open pop-up, the
 * cover behind it, the shown screen, the model and the stored record. The pop-up's zoom and the
 * loading of a language take time, so the clock must run before their results are read.
 */
#include "game/popups/LocalePopUpView.hpp"
#include "game/popups/PausePopUpView.hpp"
#include "game/screens/AdView.hpp"
#include "game/screens/MenuView.hpp"

#include "gaming/core/SystemManager.hpp"
#include "gaming/locale/LocaleManager.hpp"

#include "game/support/GameBootTest.hpp"

using namespace game;
using game_test::GameBootTest;

namespace {

class PopUpTest : public GameBootTest {
protected:
    // The record has to be stored before the boot, which reads the model from it; the callback
    // changes single values of it.
    void boot(const std::function<void(platform::Record&)>& record = {}) {
        storeEarlierRun(record);
        bootToMenu();
    }
    // Opens the pop-up and waits for its zoom to end.
    std::shared_ptr<gaming::Sprite> open(const char* state) {
        request(gaming::ViewStateEvent::OPEN_POPUP, state);
        runMs(500);
        return popUpView(state);
    }
    // The menu's "Best Time" caption.
    std::shared_ptr<gaming::TextField> bestTimeCaption() const {
        // Compares the text's key, not its translation, so the caption is found in whatever
        // language is shown. Without a match the result is null, and the callers use it unchecked.
        for (const auto& child : screen<MenuView>(ViewStates::MENU)->children())
            if (auto text = std::dynamic_pointer_cast<gaming::TextField>(child); text && text->text() == "${best_time}")
                return text;
        return nullptr;
    }
    std::string currentLocale() const {
        const auto bundle = gaming::LocaleManager::getInstance()->currentBundle();
        // An empty string stands for no bundle as well as for one that is still loading.
        return bundle && bundle->isLoaded() ? bundle->locale() : "";
    }
};

class PausePopUpTest : public PopUpTest {
protected:
    // The textures are loaded after the boot, as the pause pop-up is opened here from the menu
    // without a game having been started.
    void SetUp() override {
        boot();
        loadGameTextures();
    }
};

}  // namespace

TEST_F(PausePopUpTest, ThePauseFollowsThePopUpInTheDisplayTree) {
    open(ViewStates::PAUSE);
    ASSERT_EQ(openPopUp(), "PausePopUpView");
    EXPECT_TRUE(model()->pause().value());
    pressBack();
    EXPECT_EQ(openPopUp(), "");
    EXPECT_FALSE(model()->pause().value());

    // Opened again to close it the other way, by its own button instead of the back key.
    tapButton(*open(ViewStates::PAUSE), "ContinueUpButton");
    EXPECT_EQ(openPopUp(), "");
    EXPECT_FALSE(coverShown());
    EXPECT_FALSE(model()->pause().value());
}

TEST_F(PausePopUpTest, AHelpOverlayKeepsTheGamePausedAfterThePopUpCloses) {
    open(ViewStates::PAUSE);
    // Set while the pop-up is open, so that closing it removes only one of the two reasons for the
    // pause.
    model()->helpPause().setValue(true);
    pressBack();
    EXPECT_EQ(openPopUp(), "");
    EXPECT_TRUE(model()->pause().value());
}

TEST_F(PausePopUpTest, MenuClosesThePopUpAndItsCoverAtOnce) {
    tapButton(*open(ViewStates::PAUSE), "MenuUpButton");
    EXPECT_EQ(openPopUp(), "");
    EXPECT_FALSE(coverShown());
    EXPECT_FALSE(model()->pause().value());
    EXPECT_EQ(shownScreen(), "MenuView");
}

TEST_F(PausePopUpTest, EachShowingHasOneLargeCrossPromotionPicture) {
    // Holding the pop-up keeps it readable after it closes: one of four pictures is shown while it
    // is open, none afterwards.
    const auto pause = std::dynamic_pointer_cast<PausePopUpView>(open(ViewStates::PAUSE));
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->adView()->numChildren(), 1u);
    EXPECT_EQ(pause->adView()->items().size(), 4u);
    pressBack();
    EXPECT_EQ(pause->adView()->numChildren(), 0u);
}

TEST_F(PopUpTest, ConfirmingTheExitStoresTheModelThenEndsTheApplication) {
    boot();
    // Changed after the boot and not saved by the test, so finding it in the record proves that
    // the exit stored the model.
    model()->setMuteSounds(true);
    tapButton(*open(ViewStates::EXIT), "ConfirmUpButton");
    EXPECT_EQ(storedRecord().getBool("muteSounds"), true);
    EXPECT_TRUE(rt.terminateRequested());
    EXPECT_EQ(openPopUp(), "");
}

TEST_F(PopUpTest, CancellingTheExitOnlyCloses) {
    boot();
    tapButton(*open(ViewStates::EXIT), "CancelUpButton");
    EXPECT_FALSE(rt.terminateRequested());
    EXPECT_EQ(openPopUp(), "");
    EXPECT_FALSE(coverShown());
    EXPECT_EQ(shownScreen(), "MenuView");
}

TEST_F(PopUpTest, TheLocalePopUpSelectsTheStoredLocale) {
    struct Case {
        const char* stored;
        int index;
        // One entry for each toggle. The locale "ua" has index 2 but there are only two toggles,
        // so neither is selected.
        std::vector<bool> selected;
    };
    const Case cases[] = {
        {"en", 0, {true, false}},
        {"ru", 1, {false, true}},
        {"ua", 2, {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case needs a fresh application: the old screens leave the layer, the application
        // goes, and the singletons are cleared, so that the next boot takes its locale from the
        // new record.
        display.classicLayer().removeChildren();
        app.reset();
        gaming::SingletonLocator::clear();
        boot([&](platform::Record& record) { record.setText("locale", c.stored); });
        const auto locale = std::dynamic_pointer_cast<LocalePopUpView>(open(ViewStates::LOCALE));
        ASSERT_NE(locale, nullptr);
        EXPECT_EQ(locale->group.selectedIndex(), c.index);
        std::vector<bool> selected;
        for (const auto& toggle : locale->group.buttons()) selected.push_back(toggle->selected());
        EXPECT_EQ(selected, c.selected);
    }
}

TEST_F(PopUpTest, ChoosingALanguageSetsItAndCloses) {
    // Starting from "ua" leaves both toggles unselected, so the Russian one shows its Up picture,
    // by whose name it is tapped.
    boot([](platform::Record& record) { record.setText("locale", "ua"); });
    tapButton(*open(ViewStates::LOCALE), "LanguageRuUpButton");
    EXPECT_EQ(openPopUp(), "");
    EXPECT_EQ(model()->locale(), "ru");
    // The model has the new locale at once; the bundle and the texts are checked only after time
    // for loading.
    runMs(500);
    EXPECT_EQ(currentLocale(), "ru");
    // Every text of the cached screens follows.
    EXPECT_EQ(bestTimeCaption()->textLocalized(), "Лучшее время");
    // Stored with the next save.
    gaming::GameGlobals::systemManager()->saveModel(*model());
    EXPECT_EQ(storedRecord().getText("locale"), "ru");
}

TEST_F(PopUpTest, ChoosingTheCurrentLanguageOnlyCloses) {
    boot();
    const std::string before = bestTimeCaption()->textLocalized();
    // English is chosen already: its toggle shows the selected picture.
    tapButton(*open(ViewStates::LOCALE), "LanguageEngActiveButton");
    EXPECT_EQ(openPopUp(), "");
    runMs(500);
    EXPECT_EQ(currentLocale(), "en");
    EXPECT_EQ(bestTimeCaption()->textLocalized(), before);
}

TEST_F(PopUpTest, ConfirmingTheRatingRemembersItAndCloses) {
    boot();
    tapButton(*open(ViewStates::RATE), "ConfirmUpButton");
    EXPECT_TRUE(model()->userRatedApplication());
    EXPECT_EQ(openPopUp(), "");
    EXPECT_FALSE(coverShown());
}
