/*
 * Records analytics calls as JSON lines in a local file. The journal and the trackers it hands out
 * share one Lines object, which adds the time, appends to the file and remembers whether a failure
 * was logged. Trackers keep that object alive, so they may outlive the journal that made them.
 */
#include "platform/services/UsageAnalytics.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Runtime.hpp"

#include <nlohmann/json.hpp>

#include <fstream>

namespace platform {

// The journal file; shared by the client and its trackers. Nothing is written while unsupported.
class AnalyticsJournal::Lines {
public:
    Lines(std::filesystem::path file, bool enabled) : file_(std::move(file)), enabled_(enabled) {}

    // Takes an object by value, so the time can be added without touching the caller's copy.
    // Before a runtime exists the line is written without "ms".
    void write(nlohmann::json line) {
        if (!enabled_) return;
        if (Runtime::hasCurrent()) line["ms"] = Runtime::current().msSinceLaunch();
        std::error_code error;
        // An error here is ignored because opening the file then fails and is reported below.
        if (!file_.parent_path().empty()) std::filesystem::create_directories(file_.parent_path(), error);
        // Opened anew for each line in append mode, so lines from earlier runs stay.
        std::ofstream out(file_, std::ios::app);
        out << line.dump() << '\n';
        if (!out && !failureLogged_) {
            failureLogged_ = true;
            logWarn("Cannot write the analytics journal \"" + file_.string() + "\"");
        }
    }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    bool enabled_;
    bool failureLogged_ = false;
};

namespace {

class JournalTracker final : public AnalyticsTracker {
public:
    JournalTracker(std::string propertyId, std::shared_ptr<AnalyticsJournal::Lines> lines)
        : propertyId_(std::move(propertyId)), lines_(std::move(lines)) {}

    void setAppName(const std::string& name) override { write("setAppName", {{"name", name}}); }
    void setCustomDimension(int index, const std::string& value) override {
        write("setCustomDimension", {{"index", index}, {"value", value}});
    }
    void setCustomMetric(int index, double value) override {
        write("setCustomMetric", {{"index", index}, {"value", value}});
    }
    void trackScreenView(const std::string& screenName) override { write("trackScreenView", {{"screen", screenName}}); }

private:
    // Adds the call's name and the property to the call's own values, so trackScreenView("menu")
    // yields "screen", "call" and "tracker".
    void write(const char* call, nlohmann::json line) {
        line["call"] = call;
        line["tracker"] = propertyId_;
        lines_->write(std::move(line));
    }

    std::string propertyId_;
    std::shared_ptr<AnalyticsJournal::Lines> lines_;
};

}  // namespace

// The emptiness test reads the member, as the parameter has been moved from; configuredPropertyId_
// must therefore stay declared before lines_.
AnalyticsJournal::AnalyticsJournal(std::string configuredPropertyId, std::filesystem::path file)
    : configuredPropertyId_(std::move(configuredPropertyId)),
      lines_(std::make_shared<Lines>(std::move(file), !configuredPropertyId_.empty())) {}

void AnalyticsJournal::setDispatchInterval(double seconds) {
    lines_->write({{"call", "setDispatchInterval"}, {"seconds", seconds}});
}

void AnalyticsJournal::setDebug(bool debug) { lines_->write({{"call", "setDebug"}, {"debug", debug}}); }

// Each call makes a new tracker, even for a property asked for before.
std::shared_ptr<AnalyticsTracker> AnalyticsJournal::getTracker(const std::string& propertyId) {
    lines_->write({{"call", "getTracker"}, {"tracker", propertyId}});
    return std::make_shared<JournalTracker>(propertyId, lines_);
}

const std::filesystem::path& AnalyticsJournal::file() const { return lines_->file(); }

}  // namespace platform
