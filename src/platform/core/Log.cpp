#include "platform/core/Log.hpp"

#include <cstdio>

namespace platform {

namespace {
LogSink& sink() {
    static LogSink instance;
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
    if (sink()) {
        sink()(level, message);
        return;
    }
    std::fprintf(stderr, "waxmoor %s: %s\n", levelName(level), message.c_str());
}

LogSink setLogSink(LogSink newSink) {
    LogSink previous = std::move(sink());
    sink() = std::move(newSink);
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
