/*
 * Checks that text elements keep the raw string they were given and show a version in which ${key}
 * placeholders are replaced from the current locale. The fixture writes two small locale files,
 * registers a bundle for each and switches between them with choose(). Text fields and buttons are
 * expected to refresh their shown text on each switch without being told. One further test covers
 * the field's box, which follows layouts like that of other elements.
 */
#include "components_fixture.hpp"

#include "gaming/components/Button.hpp"
#include "gaming/components/TextField.hpp"
#include "gaming/components/Sprite.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"
#include "gaming/locale/LocaleManager.hpp"

#include "platform/files/AppFiles.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace gaming {
namespace {

// English and Russian locale files in a folder of the test's own, chosen through the manager.
class TextTest : public test_support::ComponentsTest {
protected:
    // The bundles hold relative paths, so the folder has to be set as the current one before a
    // frame reads them.
    TextTest() {
        std::filesystem::create_directories(folder / "locale");
        std::ofstream(folder / "locale/en.xml") << R"(<strings><str key="loading" value="Loading"/><str key="wave" value="WAVE"/></strings>)";
        std::ofstream(folder / "locale/ru.xml") << R"(<strings><str key="loading" value="Загрузка"/><str key="wave" value="ВОЛНА"/></strings>)";
        platform::AppFiles::setCurrent(folder.path());
        for (const char* code : {"en", "ru"})
            locales->registerBundle(std::make_shared<LocaleBundle>(code, std::string("locale/") + code + ".xml"));
    }
    // Selects the locale and runs the frame that reads its file.
    void choose(const char* code) {
        // Setting the locale is not enough by itself: the frame must run before the bundle is
        // current. A failed ASSERT here leaves only this method, and the calling test goes on.
        locales->setLocale(code);
        rt.runFrame();
        ASSERT_EQ(locales->currentBundle()->locale(), code);
    }

    waxmoor_test::TempFolder folder{"components-text"};
    std::shared_ptr<LocaleManager> locales = LocaleManager::getInstance();
};

TEST_F(TextTest, RawTextIsKeptAndTheShownTextFollowsTheLocale) {
    choose("en");
    TextField field("${loading}", "GoodDog", 30, 0xCC3300);
    EXPECT_EQ(field.text(), "${loading}");
    EXPECT_EQ(field.textLocalized(), "Loading");
    choose("ru");
    EXPECT_EQ(field.text(), "${loading}");
    EXPECT_EQ(field.textLocalized(), "Загрузка");
}

// Without a locale the placeholder is shown as it was written. The field created beforehand still
// has to pick up the first locale chosen later.
TEST_F(TextTest, FieldMadeBeforeAnyLocaleShowsItsRawTextUntilOneIsChosen) {
    TextField field("${wave} 3");
    EXPECT_EQ(field.textLocalized(), "${wave} 3");
    choose("en");
    EXPECT_EQ(field.textLocalized(), "WAVE 3");
    choose("ru");
    EXPECT_EQ(field.textLocalized(), "ВОЛНА 3");  // the plain part survives
}

TEST_F(TextTest, SettingTheTextLocalisesAtOnce) {
    choose("en");
    TextField field("");
    field.setText("${wave} 12");
    EXPECT_EQ(field.textLocalized(), "WAVE 12");
    field.setText("plain words");
    choose("ru");
    EXPECT_EQ(field.textLocalized(), "plain words");
}

// The label is set on the platform button behind the wrapper's back, so the raw text stays empty.
// Localising that empty string on the switch would wipe the label.
TEST_F(TextTest, EmptyRawTextIsLeftAloneOnALocaleChange) {
    choose("en");
    Button button(texture(10, 10));
    button.platformButton().setText("drawn by hand");
    choose("ru");
    EXPECT_EQ(button.textLocalized(), "drawn by hand");
    EXPECT_EQ(button.text(), "");
}

TEST_F(TextTest, ButtonLabelFollowsTheLocale) {
    choose("en");
    Button button(texture(10, 10), "${loading}");
    EXPECT_EQ(button.textLocalized(), "Loading");
    choose("ru");
    EXPECT_EQ(button.textLocalized(), "Загрузка");
    button.setText("${wave}");
    EXPECT_EQ(button.textLocalized(), "ВОЛНА");
    EXPECT_EQ(button.text(), "${wave}");
}

// Half of 400 gives a width of 200. A resize by scaling would show as a scaleX of 200.
TEST_F(TextTest, FieldStartsOneByOneAndItsBoxComesFromLayouts) {
    auto box = std::make_shared<Sprite>();
    box->setActualSize(400, 100);
    auto field = std::make_shared<TextField>("words");
    EXPECT_EQ(field->width(), 1);
    EXPECT_EQ(field->height(), 1);
    box->addElement(field, {$width(50).pct(), $height(40)});
    EXPECT_EQ(field->width(), 200);
    EXPECT_EQ(field->height(), 40);
    EXPECT_EQ(field->scaleX(), 1);  // the box grew, not the glyphs
}

// The inner braces end the first field's life before the switch, and the second field shows that
// the switch still works afterwards.
TEST_F(TextTest, DestroyedFieldLeavesNoListenerBehind) {
    choose("en");
    { TextField gone("${loading}"); }
    choose("ru");  // would reach the destroyed field
    TextField field("${loading}");
    EXPECT_EQ(field.textLocalized(), "Загрузка");
}

}  // namespace
}  // namespace gaming
