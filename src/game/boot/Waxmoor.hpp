#pragma once

#include "game/boot/GameSplash.hpp"

#include "gaming/core/GameApplication.hpp"

#include "platform/core/LifeToken.hpp"

#include <memory>
#include <vector>

namespace platform {
class AdClientEvent;
class AnalyticsTracker;
}  // namespace platform

namespace game {

class GameModel;

// The game's application: the two splashes, the locales, the advertising and analytics clients,
// and, once the renderer exists, the model, the font and the first bundles; then the main view.
class Waxmoor : public gaming::GameApplication {
public:
    static constexpr double DESIGN_DPI = 240;
    static constexpr const char* APPLICATION_NAME = "Waxmoor";
    // Seconds between the analytics client's sends.
    static constexpr double ANALYTICS_DISPATCH_INTERVAL = 20;

    Waxmoor();

private:
    void setUpAdvertising();
    void setUpAnalytics();
    void registerLocales();
    void rendererInitializedHandler();
    void registerFonts();
    void textureLoaded();
    void sendInitAnaytic();
    void adReceived(const platform::AdClientEvent& event);

    std::shared_ptr<GameSplash> gameSplash_;
    std::shared_ptr<GameModel> gameModel_;
    std::shared_ptr<platform::AnalyticsTracker> tracker_;
    std::vector<platform::ScopedListener> listeners_;
    platform::LifeToken life_;
};

}  // namespace game
