/*
 * Checks support first, so an unsupported platform leaves no trace line, and traces before
 * loading, so the line precedes whatever the load sets off.
 */
#include "game/boot/Advertising.hpp"

#include "gaming/consts/AppConsts.hpp"

#include "platform/services/Services.hpp"
#include "platform/trace/Trace.hpp"

namespace game {

void requestInterstitial() {
    const auto& ads = platform::Services::current().ads;
    if (!ads->isSupported()) return;
    platform::trace::emit("adRequested", [](platform::TraceLine& line) { line.add("kind", "interstitial"); });
    ads->loadInterstitial(gaming::AppConsts::INTERSTITIAL_AD_ID, false);
}

}  // namespace game
