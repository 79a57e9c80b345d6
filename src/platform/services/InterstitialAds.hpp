#pragma once

#include "platform/events/EventDispatcher.hpp"

#include <string>

namespace platform {

// What an advertising client reports on itself.
namespace AdEvent {
inline constexpr const char* FAILED_TO_RECEIVE = "failedToReceiveAd";
inline constexpr const char* RECEIVED = "receivedAd";
inline constexpr const char* SCREEN_PRESENTED = "screenPresented";
inline constexpr const char* SCREEN_DISMISSED = "screenDismissed";
inline constexpr const char* LEFT_APPLICATION = "leftApplication";
}  // namespace AdEvent

enum class AdKind { Interstitial, Banner };

// An advertisement that arrived (with its kind) or failed to (with the client's reason).
class AdClientEvent : public Event {
public:
    explicit AdClientEvent(std::string type, AdKind kind = AdKind::Interstitial, std::string reason = {})
        : Event(std::move(type)), kind(kind), reason(std::move(reason)) {}
    AdKind kind;
    std::string reason;
};

// The device's interstitial-advertising service. Where it is not supported every call does
// nothing and no event ever comes.
class InterstitialAds : public EventDispatcher {
public:
    virtual bool isSupported() const = 0;
    virtual void initialize(const std::string& adUnitId) = 0;
    // Asks for an advertisement; one that arrives is shown only by `showPendingInterstitial`
    // unless `showOnArrival`.
    virtual void loadInterstitial(const std::string& adUnitId, bool showOnArrival) = 0;
    virtual void showPendingInterstitial() = 0;
};

// Desktops, the web and headless runs have no advertising service.
class UnsupportedInterstitialAds final : public InterstitialAds {
public:
    bool isSupported() const override { return false; }
    void initialize(const std::string&) override {}
    void loadInterstitial(const std::string&, bool) override {}
    void showPendingInterstitial() override {}
};

}  // namespace platform
