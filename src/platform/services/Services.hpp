#pragma once

#include "platform/services/InterstitialAds.hpp"
#include "platform/services/LinkOpener.hpp"
#include "platform/services/UsageAnalytics.hpp"

#include <memory>
#include <string>

namespace platform {

class Host;

// The outside services of the device, each behind its interface, chosen once at start-up.
struct Services {
    static constexpr const char* ANALYTICS_JOURNAL = "analytics.jsonl";

    // Until chosen: no advertising, no analytics, links through the runtime.
    std::shared_ptr<InterstitialAds> ads = std::make_shared<UnsupportedInterstitialAds>();
    std::shared_ptr<UsageAnalytics> analytics = std::make_shared<AnalyticsJournal>("", "");
    std::shared_ptr<LinkOpener> links = std::make_shared<RuntimeLinkOpener>();

    // What the running program has: no advertising on any system it builds for; analytics as a
    // journal in the data folder when a property is configured; links through the runtime, only
    // logged in a headless run.
    static Services forHost(Host& host, const std::string& analyticsPropertyId);

    static Services& current();
    static void setCurrent(Services services);
};

}  // namespace platform
