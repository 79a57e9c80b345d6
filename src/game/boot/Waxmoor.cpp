/*
 * Drives start-up in stages. The constructor prepares services, design size, splashes and locales,
 * then waits for the renderer event, whose handler gets the model, registers the font and starts
 * loading the first bundles. Once they are loaded, the main view is set, the game splash is
 * released, the first screen view is reported and an advertisement is requested. An arriving
 * advertisement is handled by its own listener. Until the renderer event gameModel_ is null, and
 * tracker_ stays null where analytics is not supported.
 */
#include "game/boot/Waxmoor.hpp"

#include "game/boot/Advertising.hpp"
#include "game/boot/CompanySplash.hpp"
#include "game/consts/TextStyle.hpp"
#include "game/model/GameModel.hpp"
#include "game/screens/MainView.hpp"
#include "game/sounds/GameSoundBundle.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/async/Deferred.hpp"
#include "gaming/consts/AppConsts.hpp"
#include "gaming/core/GameGlobals.hpp"
#include "gaming/core/SystemManager.hpp"
#include "gaming/events/RendererEvent.hpp"
#include "gaming/locale/LocaleManager.hpp"

#include "pindra/async/Future.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/display/Display.hpp"
#include "platform/services/Services.hpp"
#include "platform/text/BitmapFont.hpp"
#include "platform/trace/Trace.hpp"

namespace game {

using gaming::AppConsts::GA_TRACKER_ID;
using gaming::AppConsts::INTERSTITIAL_AD_ID;

Waxmoor::Waxmoor() {
    if (platform::Display::hasCurrent()) platform::Display::current().touches().setMultiTouch(true);
    setUpAdvertising();
    setUpAnalytics();
    platform::Runtime::current().setKeepAwake(true);
    setDesignSize(gaming::AppConsts::DESIGN_TEXTURE_SIZE.x, gaming::AppConsts::DESIGN_TEXTURE_SIZE.y);
    setDesignDPI(DESIGN_DPI);
    addSplash(std::make_shared<CompanySplash>(), CompanySplash::DURATION);
    // Kept in a member, unlike the company splash, because it has no duration here and must be
    // named again when it is released.
    gameSplash_ = std::make_shared<GameSplash>();
    addSplash(gameSplash_);
    // The callback holds a bare `this` and checks no life token, so it relies on its handle in
    // listeners_ not outliving this object.
    listeners_.emplace_back(addEventListener(gaming::RendererEvent::RENDERER_INITIALIZED,
                                             [this](platform::Event&) { rendererInitializedHandler(); }));
    registerLocales();
}

// Where advertising is not supported no listener is added, so adReceived is never reached.
void Waxmoor::setUpAdvertising() {
    const auto& ads = platform::Services::current().ads;
    if (!ads->isSupported()) {
        platform::logInfo("Interstitial advertising is not supported on this platform");
        return;
    }
    ads->initialize(INTERSTITIAL_AD_ID);
    listeners_.emplace_back(ads->addEventListener(platform::AdEvent::FAILED_TO_RECEIVE, [](platform::Event& event) {
        const auto& failure = static_cast<platform::AdClientEvent&>(event);
        platform::logError("ERROR receiving ad, reason: '" + failure.reason + "'");
    }));
    listeners_.emplace_back(ads->addEventListener(platform::AdEvent::RECEIVED, [this](platform::Event& event) {
        adReceived(static_cast<platform::AdClientEvent&>(event));
    }));
    // Presented, dismissed, left the application: nothing to do.
}

void Waxmoor::setUpAnalytics() {
    const auto& analytics = platform::Services::current().analytics;
    if (!analytics->isSupported()) return;
    analytics->setDispatchInterval(ANALYTICS_DISPATCH_INTERVAL);
    analytics->setDebug(false);
    tracker_ = analytics->getTracker(GA_TRACKER_ID);
    tracker_->setAppName(APPLICATION_NAME);
}

void Waxmoor::registerLocales() {
    const auto locales = gaming::LocaleManager::getInstance();
    for (const char* code : {"en", "ru", "ua"})
        locales->registerBundle(std::make_shared<gaming::LocaleBundle>(code, std::string("locale/") + code + ".xml"));
    // Chosen after the loop, so the bundle for "en", read from locale/en.xml, is already
    // registered.
    locales->setLocale("en");
}

void Waxmoor::rendererInitializedHandler() {
    // Must be set before the loads begin: sendInitAnaytic, reached from their continuation,
    // dereferences it without a null check.
    gameModel_ = GameModel::getInstance();
    registerFonts();
    // Loading may end after this object is gone, so the continuation tests its watch on life_
    // before it touches `this`.
    pindra::Future::forEach({MenuTextures().load(), CommonTextures().load(), GameSoundBundle().load()})
        ->then([this, alive = life_.watch()] {
            if (!alive.expired()) textureLoaded();
        });
}

void Waxmoor::registerFonts() {
    // Without it every text falls back to the platform's default font.
    if (auto font = platform::BitmapFont::load(TextStyle::FONT_DESCRIPTOR)) platform::BitmapFont::registerFont(font);
}

void Waxmoor::textureLoaded() {
    setMainView(std::make_shared<MainView>());
    // The splash is released a frame after the main view is set, not in the same step. This
    // callback uses `this` and so needs the life check; requestInterstitial below is a free
    // function and needs none.
    gaming::callNextFrame([this, alive = life_.watch()] {
        if (!alive.expired()) readyToRemoveSplash(gameSplash_);
    });
    sendInitAnaytic();
    if (platform::Services::current().ads->isSupported()) gaming::callNextFrame(requestInterstitial);
}

void Waxmoor::sendInitAnaytic() {
    // Stored at once, so the record and its start date exist from the first run.
    if (const auto manager = gaming::GameGlobals::systemManager()) manager->saveModel(*gameModel_);
    // This test comes after the save, so the model is stored even where nothing can be reported.
    if (!tracker_ || !platform::Services::current().analytics->isSupported()) return;
    // The dimension is set before the screen view is tracked, so that the view is sent with it.
    tracker_->setCustomDimension(1, gameModel_->startDate());
    tracker_->trackScreenView("Application");
    platform::trace::emit("analyticsSent", [&](platform::TraceLine& line) {
        line.add("screen", "Application").add("dimension1", gameModel_->startDate());
    });
}

// Shows an interstitial as soon as it arrives and ignores other kinds. Showing comes before the
// analytics test, so a platform without analytics still shows it and only the report is skipped.
void Waxmoor::adReceived(const platform::AdClientEvent& event) {
    if (event.kind != platform::AdKind::Interstitial) return;
    platform::Services::current().ads->showPendingInterstitial();
    if (!tracker_ || !platform::Services::current().analytics->isSupported()) return;
    tracker_->setCustomMetric(1, 1);
    tracker_->trackScreenView("Interstitial");
    platform::trace::emit("analyticsSent", [](platform::TraceLine& line) {
        line.add("screen", "Interstitial").add("metric1", 1);
    });
}

}  // namespace game
