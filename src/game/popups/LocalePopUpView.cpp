/*
 * Offers two language toggles in one radio group, with the stored locale's toggle selected at the
 * start. Triggering a toggle runs choose, which gives its code to the game model and the locale
 * manager and then requests that the pop-up close.
 */
#include "game/popups/LocalePopUpView.hpp"

#include "game/consts/ViewStates.hpp"
#include "game/model/GameModel.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/layouts/LayoutFunctions.hpp"
#include "gaming/navigation/ViewStateEvent.hpp"

namespace game {

using gaming::$hCenter;
using gaming::$vCenter;
using gaming::LocaleManager;
using gaming::ToggleButton;
using gaming::ViewStateEvent;

// Layout, in design units: a 480 x 292 dialog; English and Russian 150 x 150, centred in its
// height, 110 left and right of its middle.
LocalePopUpView::LocalePopUpView() : DialogView(480, 292), lm(LocaleManager::getInstance()) {
    const MenuTextures menu;
    // The order of these two calls sets each toggle's place in the group, and indexOf relies on
    // it: "en" is 0 and "ru" is 1.
    addChoice(menu.languageEngUpButton(), menu.languageEngActiveButton(), "en", -110);
    addChoice(menu.languageRuUpButton(), menu.languageRuActiveButton(), "ru", 110);
    group.setSelectedIndex(indexOf(GameModel::getInstance()->locale()));
}

void LocalePopUpView::addChoice(const Texture& normal, const Texture& selected, const char* code, double offset) {
    auto toggle = std::make_shared<ToggleButton>(orBlank(normal), orBlank(selected));
    addElement(toggle, designBox(150, 150, {$hCenter(offset).rcpx(), $vCenter(0)}));
    group.addButton(toggle);
    // The code is copied into a string, so the listener owns its text however long it lives.
    listenTriggered(*toggle, [this, code = std::string(code)] { choose(code); });
}

void LocalePopUpView::choose(const std::string& code) {
    GameModel::getInstance()->setLocale(code);
    lm->setLocale(code);
    request(ViewStateEvent::CLOSE_POPUP, ViewStates::LOCALE);
}

int LocalePopUpView::indexOf(const std::optional<std::string>& code) {
    // An empty optional equals none of these codes, so with no stored locale the result is -1.
    if (code == "en") return 0;
    if (code == "ru") return 1;
    if (code == "ua") return 2;
    return -1;
}

}  // namespace game
