#pragma once

#include "platform/core/Runtime.hpp"
#include "platform/input/PointerInput.hpp"

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A recorded run, in the format of FORMAT.md beside this file: what shaped the run, then frame
// by frame its time and the inputs delivered before it.
inline constexpr int REPLAY_VERSION = 1;

// What the program was given at launch, and what it chose from the machine.
struct ReplayHeader {
    DeviceKind platform = DeviceKind::Desktop;
    int stageWidth = 540;
    int stageHeight = 960;
    double dpi = FALLBACK_DPI;
    double fps = 60;
    std::uint64_t seed = 0;
    // Recorded in real time (a window): the frames' clock steps were capped at one second.
    bool realTime = false;
    double launchWallClockMs = 0;
    // The stored records at launch: file name in the data folder → its bytes as they were.
    std::map<std::string, std::string> records;
};

// One input, delivered between two frames in the order recorded.
struct ReplayInput {
    enum class Kind { Pointer, BackKey, Activate, Deactivate, Resize, ContextLoss, Quit };
    Kind kind = Kind::Pointer;
    PointerEvent pointer{PointerEvent::Kind::Down, 0, 0, 0};
    int width = 0;  // a resize's new stage size
    int height = 0;

    static ReplayInput of(Kind kind) { return ReplayInput{kind}; }
    static ReplayInput of(const PointerEvent& pointer) { return ReplayInput{Kind::Pointer, pointer}; }
    static ReplayInput resize(int width, int height) { return ReplayInput{Kind::Resize, {}, width, height}; }
    bool operator==(const ReplayInput& other) const;
};

struct ReplayFrame {
    double ms = 0;  // the frame's time since launch
    std::vector<ReplayInput> inputs;  // delivered before the frame runs
    FrameDecisions decisions;  // what real time decided during the frame
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayFrame> frames;
    // The time the run ended at (what its last moments, the saves and stops on the way out, saw).
    double endMs = 0;
};

// Reads and checks a whole replay; false with one line saying why (a file that is not a replay,
// another version, a truncated or a corrupt one) in `error`.
bool loadReplay(const std::string& path, Replay& out, std::string& error);

// Writes a replay as the run goes: the header first, a line per frame, and the end line with the
// count and checksum when it is finished (or destroyed). A replay without its end is refused as
// truncated.
class ReplayWriter {
public:
    // None, with the reason in `error`, when the file cannot be written.
    static std::unique_ptr<ReplayWriter> create(const std::string& path, const ReplayHeader& header,
                                                std::string& error);
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    void addInput(const ReplayInput& input) { pending_.push_back(input); }
    // Writes the frame at that time with the inputs added since the last one. The line is written
    // when the next frame starts (or the run ends), with what the frame decided.
    void writeFrame(double ms);
    // What the frame written last decided from real time.
    void setDecisions(const FrameDecisions& decisions);
    // Writes the end line: the run ended at `endMs`. Destroyed unfinished, it ends at the last
    // frame's time.
    void finish(double endMs);
    // True once the file could not be written (a full disk): the reason was logged, and the
    // replay is incomplete.
    bool failed() const { return failed_; }

private:
    ReplayWriter(std::ofstream file, std::string path) : file_(std::move(file)), path_(std::move(path)) {}
    void writeLine(const std::string& line);
    void flushFrame();
    void noticeFailure();

    std::ofstream file_;
    std::string path_;
    bool failed_ = false;
    std::vector<ReplayInput> pending_;
    std::optional<ReplayFrame> frame_;  // written when the next one starts
    std::uint64_t frames_ = 0;
    double lastMs_ = 0;
    std::uint64_t checksum_;
    bool finished_ = false;
};

// The stored records of a data folder as a header keeps them, and back.
std::map<std::string, std::string> readStoredRecords(const std::string& folder);
// False with the reason when a record cannot be written.
bool writeStoredRecords(const std::map<std::string, std::string>& records, const std::string& folder,
                        std::string& error);

}  // namespace platform
