#pragma once

// Stand-ins for the device's outside services: an advertising client that is supported and
// delivers what the test scripts, and a link opener that only records.

#include "platform/services/Services.hpp"

#include <string>
#include <vector>

namespace game_test {

class ScriptedInterstitialAds : public platform::InterstitialAds {
public:
    struct Request {
        std::string adUnitId;
        bool showOnArrival;
    };

    bool isSupported() const override { return supported; }
    void initialize(const std::string& adUnitId) override { initializedWith.push_back(adUnitId); }
    void loadInterstitial(const std::string& adUnitId, bool showOnArrival) override {
        requests.push_back({adUnitId, showOnArrival});
    }
    void showPendingInterstitial() override { ++shown; }

    // An advertisement of that kind arrives.
    void deliver(platform::AdKind kind) {
        platform::AdClientEvent event(platform::AdEvent::RECEIVED, kind);
        dispatchEvent(event);
    }
    void fail(const std::string& reason) {
        platform::AdClientEvent event(platform::AdEvent::FAILED_TO_RECEIVE, platform::AdKind::Interstitial, reason);
        dispatchEvent(event);
    }

    // An unsupported client must never be called: everything it is asked is still recorded.
    bool supported = true;
    std::vector<std::string> initializedWith;
    std::vector<Request> requests;
    int shown = 0;
};

class RecordingLinkOpener : public platform::LinkOpener {
public:
    bool isSupported() const override { return true; }
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

}  // namespace game_test
