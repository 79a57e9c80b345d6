#include "platform/core/Log.hpp"

#include <cstdio>
#include <mutex>

namespace platform {

namespace {
// Lines come from the main thread and from workers (a drawing that fails to draw): one lock keeps
// each line whole and the sink from changing under a writer.
struct Logger {
    std::mutex mutex;
    LogSink sink;
};
Logger& logger() {
    static Logger instance;
    return instance;
}
const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warning";
        case LogLevel::Error: return "error";
    }
    return "";
}
}  // namespace

void log(LogLevel level, const std::string& message) {
    Logger& out = logger();
    std::lock_guard lock(out.mutex);
    if (out.sink) {
        out.sink(level, message);
        return;
    }
    const std::string line = std::string("waxmoor ") + levelName(level) + ": " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

LogSink setLogSink(LogSink newSink) {
    Logger& out = logger();
    std::lock_guard lock(out.mutex);
    LogSink previous = std::move(out.sink);
    out.sink = std::move(newSink);
    return previous;
}

LogCapture::LogCapture() {
    previous_ = setLogSink([this](LogLevel, const std::string& message) {
        text_ += message;
        text_ += '\n';
    });
}

LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

}  // namespace platform
