#pragma once

#include <functional>
#include <string>

namespace platform {

enum class LogLevel { Info, Warn, Error };

// The platform's own log lines go to standard error unless a sink is set (tests capture them).
void log(LogLevel level, const std::string& message);
inline void logInfo(const std::string& message) { log(LogLevel::Info, message); }
inline void logWarn(const std::string& message) { log(LogLevel::Warn, message); }
inline void logError(const std::string& message) { log(LogLevel::Error, message); }

using LogSink = std::function<void(LogLevel, const std::string&)>;
// Returns the previous sink; an empty sink restores standard error.
LogSink setLogSink(LogSink sink);

// Captures every log line while it lives, then restores the previous sink.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::string& text() const { return text_; }
    bool contains(const std::string& part) const { return text_.find(part) != std::string::npos; }

private:
    LogSink previous_;
    std::string text_;
};

}  // namespace platform
