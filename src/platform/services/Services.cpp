/*
 * Keeps the program's one set of services and builds it from the host's options. forHost only
 * returns a set; setCurrent installs it.
 */
#include "platform/services/Services.hpp"

#include "platform/app/Host.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/LocalStore.hpp"

namespace platform {

namespace {
// Created with the default services on first use, so current() works before setCurrent.
Services& installed() {
    static Services services;
    return services;
}
}  // namespace

Services Services::forHost(Host& host, const std::string& analyticsPropertyId) {
    Services services;
    services.analytics =
        std::make_shared<AnalyticsJournal>(analyticsPropertyId, LocalStore::current().folder() / ANALYTICS_JOURNAL);
    if (host.options().headless) {
        // A scripted run never starts a browser: it says what it would open.
        host.runtime().setLinkOpener([](const std::string& url) {
            logInfo("Headless run: not opening \"" + url + "\"");
            return true;
        });
    }
    return services;
}

Services& Services::current() { return installed(); }

// Assigns into the same object, so references from current() then see the new services.
void Services::setCurrent(Services services) { installed() = std::move(services); }

}  // namespace platform
