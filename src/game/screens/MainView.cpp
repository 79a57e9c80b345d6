/*
 * Sets up the navigator with the screens, the pop-ups and the transitions between them, loads the
 * menu's assets and then asks for the menu. The first screen switch starts the menu music after a
 * delay; deactivation of the system stops it and activation schedules it again, both starts going
 * through one timer. The delayed callbacks watch a token from life_ and do nothing once the view
 * is gone.
 */
#include "game/screens/MainView.hpp"

#include "game/consts/ViewStates.hpp"
#include "game/play/GameView.hpp"
#include "game/popups/ExitPopUpView.hpp"
#include "game/popups/LocalePopUpView.hpp"
#include "game/popups/PausePopUpView.hpp"
#include "game/popups/RatePopUpView.hpp"
#include "game/screens/BlackView.hpp"
#include "game/screens/CreditsView.hpp"
#include "game/screens/LoadingView.hpp"
#include "game/screens/LostContextView.hpp"
#include "game/screens/MenuView.hpp"
#include "game/screens/MissionsView.hpp"
#include "game/screens/ScoreView.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/core/GameGlobals.hpp"
#include "gaming/core/SystemManager.hpp"
#include "gaming/events/SystemEvent.hpp"
#include "gaming/navigation/ViewStateEvent.hpp"
#include "gaming/transitions/BasicTransition.hpp"
#include "gaming/transitions/LoadingTransition.hpp"
#include "gaming/transitions/PopUpTransition.hpp"

#include "pindra/async/Future.hpp"

#include "platform/core/Timer.hpp"

#include <algorithm>
#include <limits>

namespace game {

using gaming::BasicTransition;
using gaming::GameGlobals;
using gaming::LoadingTransition;
using gaming::PopUpTransition;
using gaming::Sprite;
using gaming::SystemEvent;
using gaming::TransitionPtr;
using gaming::ViewNavigator;
using gaming::ViewState;
using gaming::ViewStateEvent;
using gaming::ViewStatePtr;
using gaming::viewClass;

namespace {

// A pop-up opened while the current screen was on its way (going to the background, or the back
// key, during a fade) stays over that screen when it arrives: the screen goes under the pop-up's
// cover, and once the screen's own entry has run (a game's start unpauses it) the pop-up enters
// again, so that what its entry does holds (the pause pop-up pauses the game).
void keepOpenPopUpOnTop(ViewNavigator& navigator, Sprite& host, platform::Event& event) {
    // Events about other objects, or with no pop-up shown, are ignored: only the current screen
    // itself, placed directly in the host, has to be moved.
    const auto current = navigator.currentViewState;
    const auto popUp = navigator.currentPopUpState();
    if (!current || !current->view() || current->view().get() != event.target() || current->view()->parent() != &host ||
        !popUp || !navigator.isShown(popUp))
        return;
    const auto& screen = current->view();
    // The lower of the pop-up's and the cover's places is the one the screen takes. With the cover
    // at 1, the pop-up at 2 and the new screen at 3, the screen goes to 1 and pushes the other two
    // up to 2 and 3.
    int under = host.getChildIndex(popUp->view().get());
    if (navigator.poPupCover && navigator.poPupCover->parent() == &host)
        under = std::min(under, host.getChildIndex(navigator.poPupCover.get()));
    host.setChildIndex(screen.get(), static_cast<std::size_t>(under));
    // The lowest possible priority puts this after the screen's own entry listeners; run earlier,
    // the pop-up's pause would be undone by the game's start.
    screen->addOnceListener(
        platform::DisplayEvent::ADDED_TO_STAGE,
        [&host, popUp](platform::Event&) {
            const auto view = popUp->view();
            const int at = host.getChildIndex(view.get());
            // The pop-up may have left the host before the screen reached the stage, and then it
            // must not be brought back.
            if (at < 0) return;
            // Taking the pop-up out and putting it back at the same index repeats its entry to the
            // stage without changing the order of the layers.
            host.removeElement(view);
            host.addElementAt(view, static_cast<std::size_t>(at));
        },
        std::numeric_limits<int>::min());
}

}  // namespace

// The common textures and the sounds are listed in both asset states, so loading either one covers
// them.
MainView::MainView()
    : audioEffect(audioBundle.menuMusic()),
      menuState_(std::make_shared<pindra::AssetState>(
          MENU_STATE, std::vector<pindra::AssetBundlePtr>{std::make_shared<MenuTextures>(),
                                                          std::make_shared<CommonTextures>(),
                                                          std::make_shared<GameSoundBundle>()})),
      gameState_(std::make_shared<pindra::AssetState>(
          GAME_STATE, std::vector<pindra::AssetBundlePtr>{std::make_shared<GameTextures>(),
                                                          std::make_shared<CommonTextures>(),
                                                          std::make_shared<GameSoundBundle>()})) {
    navigator = std::make_shared<ViewNavigator>();
    registerViews();
    registerTransitions();
    navigator->hibernateView = std::make_shared<LoadingView>();
    navigator->lostContextView = std::make_shared<LostContextView>();

    // The navigator hosts the screens here; it listens while this view is in the display tree.
    keep(addOnceListener(platform::DisplayEvent::ADDED_TO_STAGE,
                         [this](platform::Event&) {
                             // shared_from_this() cannot work inside the constructor, where no
                             // shared_ptr owns the view yet, so the container is set on the first
                             // arrival on the stage.
                             navigator->setContainer(std::static_pointer_cast<Sprite>(shared_from_this()));
                         },
                         platform::EventDispatcher::HIGHEST_PRIORITY));
    keep(addEventListener(ViewStateEvent::SWITCH_TO_STATE, [this](platform::Event&) { screenSwitched(); }));
    keep(addEventListener(platform::DisplayEvent::ADDED,
                          [this](platform::Event& event) { keepOpenPopUpOnTop(*navigator, *this, event); }));
    if (const auto manager = GameGlobals::systemManager()) {
        systemListeners_.emplace_back(manager->addEventListener(SystemEvent::DEACTIVATE, [this](platform::Event&) {
            if (playing_ && audioEffect) audioEffect->stop();
        }));
        systemListeners_.emplace_back(manager->addEventListener(SystemEvent::ACTIVATE, [this](platform::Event&) {
            // Before the first screen switch playing_ is still false, so a return to the
            // application starts no music ahead of the menu.
            if (playing_) playMusicAfter(MUSIC_RESUME_DELAY_MS);
        }));
    }
    // Comes last because the finished load asks for the menu, which needs the views and
    // transitions registered above.
    start();
}

MainView::~MainView() {
    if (musicTimer_) musicTimer_->stop();
}

void MainView::registerViews() {
    navigator->addView(viewClass<MenuView>(), ViewStates::MENU, menuState_);
    navigator->addView(viewClass<CreditsView>(), ViewStates::CREDITS, menuState_);
    navigator->addView(viewClass<GameView>(), ViewStates::GAME, gameState_);
    navigator->addView(viewClass<ScoreView>(), ViewStates::SCORE, gameState_);
    navigator->addView(viewClass<MissionsView>(), ViewStates::MISSIONS, menuState_);
    // Pause opens over the game and the other three pop-ups over the menu, so each is bound to the
    // same asset state as the screen beneath it.
    navigator->addPopUpView(viewClass<PausePopUpView>(), ViewStates::PAUSE, gameState_);
    navigator->addPopUpView(viewClass<ExitPopUpView>(), ViewStates::EXIT, menuState_);
    navigator->addPopUpView(viewClass<LocalePopUpView>(), ViewStates::LOCALE, menuState_);
    navigator->addPopUpView(viewClass<RatePopUpView>(), ViewStates::RATE, menuState_);
}

void MainView::registerTransitions() {
    using namespace ViewStates;
    const char* SWITCH = ViewStateEvent::SWITCH_TO_STATE;
    const char* OPEN = ViewStateEvent::OPEN_POPUP;
    const char* BACK = ViewStateEvent::BACK;
    const char* DEACTIVATE = ViewStateEvent::DEACTIVATE;
    // Each of these two in-between states is a single object shared by all the transitions that
    // pass through it.
    const auto black = std::make_shared<ViewState>(viewClass<BlackView>());
    const auto loading = std::make_shared<ViewState>(viewClass<LoadingView>());
    auto basic = [](const char* trigger, const char* from, const char* to) {
        return std::make_shared<BasicTransition>(trigger, from, to);
    };
    // Returns a maker with the same three arguments as basic and popUp, with the in-between state
    // already bound, so the rows of the table read alike.
    auto loadingVia = [](const ViewStatePtr& intermediate) {
        return [intermediate](const char* trigger, const char* from, const char* to) {
            return std::make_shared<LoadingTransition>(trigger, from, to, intermediate);
        };
    };
    auto viaLoading = loadingVia(loading);
    auto viaBlack = loadingVia(black);
    auto popUp = [](const char* trigger, const char* from, const char* to) {
        return std::make_shared<PopUpTransition>(trigger, from, to);
    };

    // In order: the navigator takes the first match.
    const TransitionPtr table[] = {
        basic(SWITCH, MENU, CREDITS),        // 1
        viaLoading(SWITCH, MENU, GAME),      // 2
        basic(SWITCH, CREDITS, MENU),        // 3
        basic(SWITCH, MISSIONS, MENU),       // 4
        viaBlack(SWITCH, GAME, MENU),        // 5
        viaBlack(SWITCH, GAME, SCORE),       // 6
        viaBlack(SWITCH, GAME, GAME),        // 7
        viaBlack(SWITCH, SCORE, GAME),       // 8
        basic(SWITCH, SCORE, MENU),          // 9
        popUp(OPEN, MENU, RATE),             // 10
        basic(BACK, CREDITS, MENU),          // 11
        basic(BACK, SCORE, MENU),            // 12
        popUp(OPEN, MENU, EXIT),             // 13
        popUp(BACK, MENU, EXIT),             // 14
        popUp(OPEN, MENU, LOCALE),           // 15
        popUp(BACK, MENU, LOCALE),           // 16: never chosen, "back" finds 14 first
        basic(DEACTIVATE, GAME, PAUSE),      // 17
        basic(BACK, GAME, PAUSE),            // 18
    };
    for (const auto& transition : table) navigator->addTransition(transition);
}

void MainView::start() {
    // The token is only watched, so a slow load does not keep the view alive, and a load that ends
    // after its destruction requests nothing.
    menuState_->load()->then([this, alive = life_.watch()] {
        if (!alive.expired()) request(ViewStateEvent::SWITCH_TO_STATE, ViewStates::MENU);
    });
}

void MainView::screenSwitched() {
    // Each switch gets here, but only the first passes; later ones neither restart the music nor
    // push back its timer.
    if (playing_) return;
    playing_ = true;
    playMusicAfter(MUSIC_START_DELAY_MS);
}

void MainView::playMusicAfter(double ms) {
    // Dropping the earlier timer leaves at most one start pending, so two activations in quick
    // succession play the music once, counted from the later one.
    if (musicTimer_) musicTimer_->stop();
    musicTimer_ = platform::setTimeout(ms, [this, alive = life_.watch()] {
        // The conditions are read when the timer fires, not when it is set, since the view may
        // have gone in between.
        if (!alive.expired() && playing_ && audioEffect) audioEffect->play(MUSIC_LOOPS);
    });
}

}  // namespace game
