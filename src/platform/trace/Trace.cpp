#include "platform/trace/Trace.hpp"

#include "platform/core/CurrentStack.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Runtime.hpp"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

std::string quoted(std::string_view text) { return nlohmann::json(std::string(text)).dump(); }

// Microseconds are as fine as a frame's events need; the rounding keeps lines short and equal
// between runs that reach the same time by the same steps.
std::string number(double value) {
    if (!std::isfinite(value)) return "null";
    const double rounded = std::round(value * 1000.0) / 1000.0;
    // Whole values as whole numbers: "ms":100, not "ms":100.0.
    if (std::abs(rounded) < 1e15 && rounded == std::trunc(rounded))
        return std::to_string(static_cast<std::int64_t>(rounded));
    return nlohmann::json(rounded).dump();
}

}  // namespace

TraceLine::TraceLine(double ms, std::uint64_t frame, std::string_view event) {
    text_ = "{\"ms\":" + number(ms) + ",\"frame\":" + std::to_string(frame) + ",\"event\":" + quoted(event);
}

void TraceLine::key(std::string_view key) {
    text_ += ',';
    text_ += quoted(key);
    text_ += ':';
}

TraceLine& TraceLine::add(std::string_view name, std::string_view value) {
    key(name);
    text_ += quoted(value);
    return *this;
}

TraceLine& TraceLine::add(std::string_view name, double value) {
    key(name);
    text_ += number(value);
    return *this;
}

TraceLine& TraceLine::add(std::string_view name, std::int64_t value) {
    key(name);
    text_ += std::to_string(value);
    return *this;
}

TraceLine& TraceLine::add(std::string_view name, std::uint64_t value) {
    key(name);
    text_ += std::to_string(value);
    return *this;
}

TraceLine& TraceLine::add(std::string_view name, bool value) {
    key(name);
    text_ += value ? "true" : "false";
    return *this;
}

TraceSession::TraceSession(std::ostream& out) : out_(&out) {
    CurrentStack<TraceSession>::enter(this);
    trace::detail::active = this;
}

TraceSession::TraceSession(std::unique_ptr<std::ofstream> file, std::string path) : TraceSession(*file) {
    file_ = std::move(file);
    path_ = std::move(path);
}

TraceSession::~TraceSession() {
    out_->flush();
    CurrentStack<TraceSession>::leave(this);
    trace::detail::active = CurrentStack<TraceSession>::current();
}

std::unique_ptr<TraceSession> TraceSession::toFile(const std::string& path, std::string& error) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*file) {
        error = "Cannot write the trace \"" + path + "\"";
        return nullptr;
    }
    return std::unique_ptr<TraceSession>(new TraceSession(std::move(file), path));
}

void TraceSession::write(const TraceLine& line) {
    if (failed_) return;
    // Each line reaches the file as it is written: a run that crashes, or that another program
    // watches while it runs, keeps every line up to that moment.
    errno = 0;
    *out_ << line.text() << '\n' << std::flush;
    if (!*out_) {
        failed_ = true;
        const std::string where = path_.empty() ? "the trace" : "the trace \"" + path_ + "\"";
        logError("Cannot write " + where + " after line " + std::to_string(lines_) +
                 (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string()));
        return;
    }
    ++lines_;
}

namespace trace::detail {

TraceLine startLine(std::string_view event) {
    if (!Runtime::hasCurrent()) return TraceLine(0, 0, event);
    const Runtime& runtime = Runtime::current();
    return TraceLine(runtime.msSinceLaunch(), runtime.frameCount(), event);
}

}  // namespace trace::detail

}  // namespace platform
