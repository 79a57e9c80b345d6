/*
 * Builds the home screen once, in the constructor, and keeps two of its controls in step with the
 * shared game model. The best time flows from the model to its label through a binding, while the
 * mute setting flows from the toggle into the model when the toggle is triggered. Moves to other
 * screens and pop-ups leave as view-state events through request(); the link buttons go straight
 * to GameURLs. build() has to run first, because the steps after it use the label and the toggle.
 * Entering the display tree later runs only entered().
 */
#include "game/screens/MenuView.hpp"

#include "game/boot/Advertising.hpp"
#include "game/consts/ViewStates.hpp"
#include "game/model/GameModel.hpp"
#include "game/screens/GameURLs.hpp"
#include "game/sounds/GameSoundBundle.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/consts/AppConsts.hpp"
#include "gaming/consts/SystemType.hpp"
#include "gaming/core/GameGlobals.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"
#include "gaming/navigation/ViewStateEvent.hpp"

#include "platform/core/Runtime.hpp"
#include "platform/core/Timer.hpp"
#include "platform/services/Services.hpp"

namespace game {

namespace SystemType = gaming::SystemType;
using gaming::$bottom;
using gaming::$hCenter;
using gaming::$left;
using gaming::$right;
using gaming::$top;
using gaming::$vCenter;
using gaming::BindingEvent;
using gaming::GameGlobals;
using gaming::ToggleButton;
using gaming::ViewStateEvent;

MenuView::MenuView() : gameModel_(GameModel::getInstance()) {
    build();
    // Selected stands for muted, here and in the toggle's listener, so the stored setting is
    // copied over without being inverted.
    soundToggle_->setSelected(gameModel_->muteSounds());
    bestTimeListener_ = gameModel_->bestTime().bindListener([this](const BindingEvent&) {
        bestScoreLabel_->setText(GameModel::getTimeString(gameModel_->bestTime().value()));
    });
    promptForLocaleOnFirstStart();
    onEnter([this] { entered(); });
}

// The model is shared and can outlive this screen, so a binding left behind would call into a
// destroyed view. The same holds for a language prompt still waiting on its timer, which exists
// only if this menu found no stored locale.
MenuView::~MenuView() {
    gameModel_->bestTime().unbindListener(bestTimeListener_);
    if (localePrompt_) localePrompt_->stop();
}

void MenuView::build() {
    const MenuTextures menu;
    const CommonTextures common;
    // Makes a button action that sends one view-state event. The inner function copies the
    // pointers, not the text, so pass only strings that live as long as the buttons, such as the
    // constants used below.
    auto go = [this](const char* type, const char* state) { return [this, type, state] { request(type, state); }; };

    // Layout, in design units of the 768 x 1360 canvas fitted to the stage. The middle column is
    // placed from the centre of the screen; the controls sit in its corners.
    //   background     the whole screen
    //   score plate    309.6 x 73.1, centred 350 below the middle
    //   caption        420 x 70 just above the plate; best time 260 x 62 on it
    //   missions       100 x 100, 200 right of and 190 below the middle (beside the play button)
    //   title          393 x 260, centred 350 above the middle
    //   play           300 x 300, in the middle
    //   sound, locale  100 x 100, 30 from the top right corner, 20 apart
    //   link row       facebook, twitter, more, credits: 100 x 100, 30 from the bottom right, 20 apart
    //   exit           100 x 100, 30 from the bottom left corner
    addMenuBackground();
    addPicture(common.yourScore(), designBox(309.562, 73.1313, {$hCenter(0), $vCenter(350).rcpx()}));
    // The caption's centre is 75 above the plate's: its lower edge lies at 275 + 35 = 310 and the
    // plate begins at 350 - 36.6 = 313.4, so the two do not overlap.
    auto caption = addText("${best_time}", 100, designBox(420, 70, {$hCenter(0), $vCenter(275).rcpx()}));
    caption->setWordWrap(false);
    bestScoreLabel_ = addText(GameModel::getTimeString(gameModel_->bestTime().value()), 100,
                              designBox(260, 62, {$hCenter(0), $vCenter(350).rcpx()}));
    bestScoreLabel_->setWordWrap(false);
    // Spans 150 to 250 right of the middle, so its left edge just meets the right edge of the 300
    // wide play button.
    addButton(menu.missionsUpButton(), menu.missionsDownButton(),
              designBox(100, 100, {$hCenter(200).rcpx(), $vCenter(190).rcpx()}),
              go(ViewStateEvent::SWITCH_TO_STATE, ViewStates::MISSIONS));
    addPicture(menu.gameName(), designBox(393, 260, {$hCenter(0), $vCenter(-350).rcpx()}));
    addButton(menu.playUpButton(), menu.playDownButton(), designBox(300, 300, {$hCenter(0), $vCenter(0)}),
              go(ViewStateEvent::SWITCH_TO_STATE, ViewStates::GAME));

    // The pictures go in pairs, sound on before sound off: first the two raised ones, then, after
    // two empty labels, the two pressed ones.
    soundToggle_ = std::make_shared<ToggleButton>(orBlank(menu.soundOnUpButton()), orBlank(menu.soundOffUpButton()), "",
                                                  "", orBlank(menu.soundOnDownButton()),
                                                  orBlank(menu.soundOffDownButton()),
                                                  GameSoundBundle().getAudio(GameSoundBundle::CLICK));
    addElement(soundToggle_, designBox(100, 100, {$right(30).rcpx(), $top(30).rcpx()}));
    listenTriggered(*soundToggle_, [this] { gameModel_->setMuteSounds(soundToggle_->selected()); });
    addButton(menu.languageUpButton(), menu.languageDownButton(),
              designBox(100, 100, {$right(150).rcpx(), $top(30).rcpx()}),
              go(ViewStateEvent::OPEN_POPUP, ViewStates::LOCALE));

    // Offsets in the row grow by 120, a button's 100 and a gap of 20, from 30 for credits through
    // 150 and 270 to 390 here.
    addButton(menu.facebookUpButton(), menu.facebookDownButton(),
              designBox(100, 100, {$right(390).rcpx(), $bottom(30).rcpx()}),
              [] { GameURLs::open(GameURLs::FACEBOOK_URL); });
    addButton(menu.twitterUpButton(), menu.twitterDownButton(),
              designBox(100, 100, {$right(270).rcpx(), $bottom(30).rcpx()}),
              [] { GameURLs::open(GameURLs::TWITTER_URL); });
    addButton(menu.moreUpButton(), menu.moreDownButton(), designBox(100, 100, {$right(150).rcpx(), $bottom(30).rcpx()}),
              [] { GameURLs::open(GameURLs::MORE_URL); });
    addButton(menu.creditsUpButton(), menu.creditsDownButton(),
              designBox(100, 100, {$right(30).rcpx(), $bottom(30).rcpx()}),
              go(ViewStateEvent::SWITCH_TO_STATE, ViewStates::CREDITS));
    if (GameGlobals::systemType() != SystemType::IOS) {
        exitButton_ = addButton(common.cancelUpButton(), common.cancelDownButton(),
                                designBox(100, 100, {$left(30).rcpx(), $bottom(30).rcpx()}),
                                go(ViewStateEvent::OPEN_POPUP, ViewStates::EXIT));
    }
}

// Storing "en" at once gives the game a language even if the pop-up brings no choice, and makes
// the next menu built return at the first line instead of asking again.
void MenuView::promptForLocaleOnFirstStart() {
    if (gameModel_->locale()) return;
    gameModel_->setLocale("en");
    localePrompt_ = platform::setTimeout(LOCALE_PROMPT_DELAY_MS,
                                         [this] { request(ViewStateEvent::OPEN_POPUP, ViewStates::LOCALE); });
}

// Both rating flags must be clear and the running time strictly above the limit. With entries at
// 60 s, 95 s and 120 s, the first is too early, the second opens the prompt and the third finds
// the flag set.
void MenuView::entered() {
    if (!gameModel_->userRatedApplication() && !gameModel_->rateEverShowed() &&
        platform::Runtime::current().msSinceLaunch() > RATE_PROMPT_AFTER_MS) {
        request(ViewStateEvent::OPEN_POPUP, ViewStates::RATE);
        gameModel_->setRateEverShowed(true);
    }
    // The model is asked only where advertisements are supported, since the test stops at the
    // first false.
    if (platform::Services::current().ads->isSupported() && gameModel_->interstitialToShowOnMenu())
        requestInterstitial();
}

}  // namespace game
