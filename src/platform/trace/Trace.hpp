#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace platform {

// The trace: one JSON object per line for every thing the program does that a tree dump does
// not show (sounds, volume changes, screens and pop-ups, saves, links, and the game's own
// events), written while a trace session runs (`--trace FILE`). A line is
//
//   {"ms":1516.667,"frame":91,"event":"soundStarted","name":"click_sound","loops":0}
//
// - "ms": the runtime's milliseconds since launch (virtual in a headless run or a replay),
//   rounded to the microsecond; 0 before a runtime exists.
// - "frame": the runtime's frame count at that moment: how many frames have stepped the clock
//   (timers due at the start of frame N fire while it is still N - 1); 0 before the first.
// - "event": what happened, a lower camel-case word.
// - then the event's own fields, in the order the emitter added them: lower camel-case keys,
//   each a JSON string, number or boolean.
//
// Emitting costs one load and one branch when no session runs: the fields are filled by a
// callable that is only called while one does.
//
//   platform::trace::emit("soundStarted", [&](platform::TraceLine& line) {
//       line.add("name", name).add("loops", loops);
//   });
//   platform::trace::emit("gameOver");
class TraceLine {
public:
    TraceLine(double ms, std::uint64_t frame, std::string_view event);

    TraceLine& add(std::string_view key, std::string_view value);
    TraceLine& add(std::string_view key, const char* value) { return add(key, std::string_view(value)); }
    TraceLine& add(std::string_view key, const std::string& value) { return add(key, std::string_view(value)); }
    TraceLine& add(std::string_view key, double value);
    TraceLine& add(std::string_view key, int value) { return add(key, static_cast<std::int64_t>(value)); }
    TraceLine& add(std::string_view key, std::int64_t value);
    TraceLine& add(std::string_view key, std::uint64_t value);
    TraceLine& add(std::string_view key, bool value);

    // The finished line, without its newline.
    std::string text() const { return text_ + "}"; }

private:
    void key(std::string_view key);

    std::string text_;
};

// Where the lines go while it lives: a file it opens, or a stream of the caller's (tests). The
// newest session alive is the one written to; any may end first.
class TraceSession {
public:
    explicit TraceSession(std::ostream& out);
    ~TraceSession();
    TraceSession(const TraceSession&) = delete;
    TraceSession& operator=(const TraceSession&) = delete;

    // A session writing to a new (or emptied) file; none, with the reason in `error`, when the
    // file cannot be opened.
    static std::unique_ptr<TraceSession> toFile(const std::string& path, std::string& error);

    void write(const TraceLine& line);
    std::uint64_t linesWritten() const { return lines_; }
    // True once a line could not be written (a full disk): the reason was logged, and no later
    // line is written, so what the file holds is whole up to there.
    bool failed() const { return failed_; }

private:
    TraceSession(std::unique_ptr<std::ofstream> file, std::string path);

    std::unique_ptr<std::ofstream> file_;
    std::ostream* out_;
    std::string path_;
    std::uint64_t lines_ = 0;
    bool failed_ = false;
};

namespace trace {

namespace detail {
// The running session; read inline so that a call without one costs nothing.
inline TraceSession* active = nullptr;
TraceLine startLine(std::string_view event);
}  // namespace detail

inline bool enabled() { return detail::active != nullptr; }

// Writes one line of `event`; `fill(TraceLine&)` adds its fields, and is only called while a
// session runs.
template <class Fill>
inline void emit(std::string_view event, Fill&& fill) {
    if (detail::active == nullptr) return;
    TraceLine line = detail::startLine(event);
    fill(line);
    detail::active->write(line);
}

inline void emit(std::string_view event) {
    emit(event, [](TraceLine&) {});
}

}  // namespace trace

}  // namespace platform
