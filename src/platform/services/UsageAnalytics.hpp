#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// One analytics property's reports.
class AnalyticsTracker {
public:
    virtual ~AnalyticsTracker() = default;
    virtual void setAppName(const std::string& name) = 0;
    virtual void setCustomDimension(int index, const std::string& value) = 0;
    virtual void setCustomMetric(int index, double value) = 0;
    virtual void trackScreenView(const std::string& screenName) = 0;
};

// The device's usage-analytics service. Where it is not supported nothing is reported.
class UsageAnalytics {
public:
    virtual ~UsageAnalytics() = default;
    virtual bool isSupported() const = 0;
    // How often queued reports go out.
    virtual void setDispatchInterval(double seconds) = 0;
    virtual void setDebug(bool debug) = 0;
    virtual std::shared_ptr<AnalyticsTracker> getTracker(const std::string& propertyId) = 0;
};

// Sends nothing over the network: appends every call as one JSON line to a file, so a maintainer
// sees exactly what a networked client would send. Supported only when a property is configured.
class AnalyticsJournal final : public UsageAnalytics {
public:
    AnalyticsJournal(std::string configuredPropertyId, std::filesystem::path file);

    bool isSupported() const override { return !configuredPropertyId_.empty(); }
    void setDispatchInterval(double seconds) override;
    void setDebug(bool debug) override;
    std::shared_ptr<AnalyticsTracker> getTracker(const std::string& propertyId) override;

    const std::filesystem::path& file() const;

    class Lines;

private:
    std::string configuredPropertyId_;
    std::shared_ptr<Lines> lines_;
};

}  // namespace platform
