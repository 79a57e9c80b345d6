/*
 * Turns a run into lines of JSON and back, checking each line on the way in. ReplayWriter holds
 * the current frame in memory until the next one starts, so that its decisions can still be added,
 * and folds each line into a running checksum that the end line carries. loadReplay walks the same
 * lines, recomputes that checksum and passes them to readHeader or readFrame, which return a
 * reason for refusal or an empty string. Writing and reading functions come in pairs, such as
 * inputJson and readInput, and must change together.
 */
#include "platform/replay/Replay.hpp"

#include "platform/app/Options.hpp"
#include "platform/core/Log.hpp"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace platform {

namespace {

using nlohmann::json;
// Keys in the order written: the header begins with what it is.
using ordered = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr const char* FORMAT_NAME = "waxmoor";
// Must equal the first bytes of headerJson's compact dump, so it repeats FORMAT_NAME and relies on
// "replay" being the first key.
constexpr const char* MAGIC = "{\"replay\":\"waxmoor\",";
constexpr std::uint64_t FNV_OFFSET = 14695981039346656037ull;
constexpr std::uint64_t FNV_PRIME = 1099511628211ull;
constexpr const char* HEX_DIGITS = "0123456789abcdef";
// Touch positions read: far beyond any screen, and every one a finite float that converts to a
// whole pixel (a larger one reaches the game as an infinity, and is written back as null).
constexpr double MAX_TOUCH_POSITION = 1e6;

// Takes the hash so far and returns it with the bytes folded in, so hashing line by line gives the
// same result as hashing the lines in one piece. The product wraps modulo 2^64, as unsigned
// arithmetic does.
std::uint64_t fnv1a(std::uint64_t hash, const std::string& bytes) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= FNV_PRIME;
    }
    return hash;
}

// Lower case, without prefix or leading zeros: 255 gives "ff". The loader compares checksums as
// text, so padding here would refuse replays whose checksum begins with a zero digit.
std::string hex(std::uint64_t value) {
    std::ostringstream out;
    out << std::hex << value;
    return out.str();
}

struct PointerName {
    PointerEvent::Kind kind;
    const char* name;
};
// Read in both directions, by inputJson to name a kind and by readInput to recognise it, so these
// names are part of the file format.
constexpr PointerName POINTER_NAMES[] = {{PointerEvent::Kind::Down, "down"},
                                         {PointerEvent::Kind::Move, "move"},
                                         {PointerEvent::Kind::Up, "up"},
                                         {PointerEvent::Kind::Hover, "hover"},
                                         {PointerEvent::Kind::Cancel, "cancel"}};

struct InputName {
    ReplayInput::Kind kind;
    const char* name;
};
// The inputs that carry no values. Pointer and resize inputs have fields of their own and are
// handled apart.
constexpr InputName INPUT_NAMES[] = {{ReplayInput::Kind::BackKey, "back"},
                                     {ReplayInput::Kind::Activate, "activate"},
                                     {ReplayInput::Kind::Deactivate, "deactivate"},
                                     {ReplayInput::Kind::ContextLoss, "contextLoss"},
                                     {ReplayInput::Kind::Quit, "quit"}};

// Gives [NAME, VALUES...]: touch 2 moving to (10.5, 20) becomes ["move",2,10.5,20.0]. Widening a
// float to double is exact, so narrowing it again in readInput restores the same position.
ordered inputJson(const ReplayInput& input) {
    switch (input.kind) {
        case ReplayInput::Kind::Pointer:
            for (const auto& p : POINTER_NAMES)
                if (p.kind == input.pointer.kind)
                    return ordered::array({p.name, input.pointer.id, double(input.pointer.x), double(input.pointer.y)});
            break;
        case ReplayInput::Kind::Resize: return ordered::array({"resize", input.width, input.height});
        default:
            for (const auto& i : INPUT_NAMES)
                if (i.kind == input.kind) return ordered::array({i.name});
            break;
    }
    return ordered::array();
}

// The reason an input is not one, or empty.
std::string readInput(const json& item, ReplayInput& out) {
    if (!item.is_array() || item.empty() || !item[0].is_string()) return "an input is not [NAME, VALUES...]";
    const std::string name = item[0];
    for (const auto& i : INPUT_NAMES) {
        if (name != i.name) continue;
        if (item.size() != 1) return "\"" + name + "\" takes no values";
        out = ReplayInput::of(i.kind);
        return {};
    }
    if (name == "resize") {
        if (item.size() != 3 || !item[1].is_number_integer() || !item[2].is_number_integer())
            return "\"resize\" takes a whole width and height";
        // Read as 64 bits and checked before narrowing: a width of 4294967297 cast straight to a
        // 32-bit int would become 1 and pass.
        const auto w = item[1].get<std::int64_t>(), h = item[2].get<std::int64_t>();
        if (w < 1 || h < 1 || w > MAX_STAGE_SIDE || h > MAX_STAGE_SIDE) return "a resize beyond the stage sizes";
        out = ReplayInput::resize(static_cast<int>(w), static_cast<int>(h));
        return {};
    }
    for (const auto& p : POINTER_NAMES) {
        if (name != p.name) continue;
        if (item.size() != 4 || !item[1].is_number_integer() || !item[2].is_number() || !item[3].is_number())
            return "\"" + name + "\" takes a touch id and a position";
        const auto id = item[1].get<std::int64_t>();
        const double x = item[2], y = item[3];
        // The comparisons are negated so that a NaN, which compares false with everything, is
        // refused too.
        if (id < 0 || id > 1'000'000 || !(std::abs(x) <= MAX_TOUCH_POSITION) || !(std::abs(y) <= MAX_TOUCH_POSITION))
            return "a touch out of range";
        out = ReplayInput::of(PointerEvent{p.kind, static_cast<int>(id), static_cast<float>(x), static_cast<float>(y)});
        return {};
    }
    return "an unknown input \"" + name + "\"";
}

// A file name of the data folder, and nothing that leaves it.
bool plainRecordName(const std::string& name) {
    // The shortest name accepted is one character and the extension, as in "a.json", which makes
    // six. Refusing a leading dot rules out ".json" and "..".
    if (name.empty() || name.front() == '.' || name.size() < 6 || name.substr(name.size() - 5) != ".json") return false;
    // Neither a slash, a backslash nor a colon gets through, so the name stays a single path
    // component when writeStoredRecords joins it to a folder.
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '-' || c == '_' || c == '.')) return false;
    return true;
}

// Whether JSON can hold the bytes as a string: they are UTF-8 text.
bool isText(const std::string& bytes) {
    // The library checks UTF-8 when it dumps a string, not when it stores one, so the text is
    // dumped just to see whether that throws.
    try {
        (void)json(bytes).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

// A record as the header keeps it: its text, or, when it is no UTF-8 text, its bytes in hex, so
// that the replay starts from exactly the file the run found.
ordered recordJson(const std::string& bytes) {
    if (isText(bytes)) return bytes;
    std::string digits;
    digits.reserve(bytes.size() * 2);
    // Unsigned, because a negative char would index HEX_DIGITS out of bounds. The byte 0xC3 gives
    // "c3": 0xC3 >> 4 is 12 and 0xC3 & 0xF is 3.
    for (unsigned char c : bytes) {
        digits += HEX_DIGITS[c >> 4];
        digits += HEX_DIGITS[c & 0xF];
    }
    return ordered{{"hex", digits}};
}

// The record's bytes; false for a value that is neither of the forms recordJson writes.
bool readRecord(const json& value, std::string& bytes) {
    if (value.is_string()) {
        bytes = value.get<std::string>();
        return true;
    }
    // Exactly one key is allowed, so an object with anything besides "hex" is refused instead of
    // being partly read.
    if (!value.is_object() || value.size() != 1 || !value.contains("hex") || !value["hex"].is_string()) return false;
    const std::string& digits = value["hex"].get_ref<const std::string&>();
    if (digits.size() % 2 != 0) return false;
    bytes.clear();
    bytes.reserve(digits.size() / 2);
    // Only the lower-case digits that recordJson writes count; anything else gives -1.
    auto digitValue = [](char digit) {
        if (digit >= '0' && digit <= '9') return digit - '0';
        if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = digitValue(digits[i]), low = digitValue(digits[i + 1]);
        if (high < 0 || low < 0) return false;
        // The reverse of recordJson: "c3" gives high 12 and low 3, and 12 << 4 | 3 is 195, the
        // byte 0xC3.
        bytes += static_cast<char>(high << 4 | low);
    }
    return true;
}

// The key order matters only for "replay", which has to come first to match MAGIC. The rest is
// looked up by name.
ordered headerJson(const ReplayHeader& h) {
    ordered records = ordered::object();
    for (const auto& [name, bytes] : h.records) records[name] = recordJson(bytes);
    return ordered{{"replay", FORMAT_NAME},
                {"version", REPLAY_VERSION},
                {"platform", deviceKindName(h.platform)},
                {"stage", ordered::array({h.stageWidth, h.stageHeight})},
                {"dpi", h.dpi},
                {"fps", h.fps},
                {"seed", h.seed},
                {"realTime", h.realTime},
                {"launchWallClockMs", h.launchWallClockMs},
                {"records", records}};
}

// Returns why the header is refused, or an empty string. On a refusal h may be partly filled,
// which does no harm as loadReplay passes a header it then drops.
std::string readHeader(const json& j, ReplayHeader& h) {
    // A missing stage becomes a JSON null, which fails the array test below like any other wrong
    // type.
    const auto& stage = j.value("stage", json());
    if (!j.contains("platform") || !j["platform"].is_string() || !parseDeviceKind(j["platform"], h.platform))
        return "its header names no platform";
    if (!stage.is_array() || stage.size() != 2 || !stage[0].is_number_integer() || !stage[1].is_number_integer())
        return "its header has no stage size";
    const auto w = stage[0].get<std::int64_t>(), hgt = stage[1].get<std::int64_t>();
    if (w < 1 || hgt < 1 || w > MAX_STAGE_SIDE || hgt > MAX_STAGE_SIDE) return "its stage size is out of range";
    h.stageWidth = static_cast<int>(w);
    h.stageHeight = static_cast<int>(hgt);
    // These three share one rule: present, a number, finite and above zero.
    for (const char* key : {"dpi", "fps", "launchWallClockMs"}) {
        const bool positive = j.contains(key) && j[key].is_number() && std::isfinite(j[key].get<double>()) &&
                              j[key].get<double>() > 0;
        if (!positive) return std::string("its header has no ") + key;
    }
    h.dpi = j["dpi"];
    h.fps = j["fps"];
    // Narrower than the check above: a rate of 0.5 is positive but still refused here.
    if (h.fps < 1 || h.fps > 240) return "its frame rate is out of range";
    h.launchWallClockMs = j["launchWallClockMs"];
    // The parser marks whole numbers without a minus sign as unsigned, so this admits the full
    // 64-bit range and refuses negative or fractional seeds.
    if (!j.contains("seed") || !j["seed"].is_number_unsigned()) return "its header has no seed";
    h.seed = j["seed"];
    if (!j.contains("realTime") || !j["realTime"].is_boolean()) return "its header does not say how time ran";
    h.realTime = j["realTime"];
    if (!j.contains("records") || !j["records"].is_object()) return "its header has no stored records";
    for (const auto& [name, value] : j["records"].items()) {
        // Checked before the record is stored, since the name later becomes a file name.
        if (!plainRecordName(name)) return "its header holds a stored record of a bad name";
        if (!readRecord(value, h.records[name])) return "its header holds a stored record \"" + name + "\" it cannot read";
    }
    return {};
}

// Fills the frame from its line. Equal times are allowed, only a step backwards is refused; for
// the first frame previousMs is 0, so a negative time is refused as well.
std::string readFrame(const json& j, double previousMs, ReplayFrame& frame) {
    if (!j.is_object() || !j.contains("t") || !j["t"].is_number()) return "a frame has no time";
    frame.ms = j["t"];
    if (!std::isfinite(frame.ms) || frame.ms < previousMs) return "a frame's time goes back";
    // Both decisions are optional. A missing key leaves the value unset, which differs from a
    // recorded 0, and flushFrame keeps that difference by writing only the values that are set.
    for (auto [key, decision] : {std::pair{"ticks", &frame.decisions.fastTicks},
                                 std::pair{"done", &frame.decisions.offThreadDone}}) {
        if (!j.contains(key)) continue;
        if (!j[key].is_number_integer() || j[key].get<std::int64_t>() < 0) return "a frame's decision is not a count";
        *decision = j[key].get<std::int64_t>();
    }
    if (!j.contains("in")) return {};
    if (!j["in"].is_array()) return "a frame's inputs are not a list";
    for (const auto& item : j["in"]) {
        ReplayInput input;
        if (std::string reason = readInput(item, input); !reason.empty()) return reason;
        frame.inputs.push_back(input);
    }
    return {};
}

}  // namespace

// Compares only the fields the kind uses, so leftover sizes in a pointer input or a leftover
// pointer in a resize make no difference.
bool ReplayInput::operator==(const ReplayInput& o) const {
    if (kind != o.kind) return false;
    if (kind == Kind::Resize) return width == o.width && height == o.height;
    if (kind != Kind::Pointer) return true;
    return pointer.kind == o.pointer.kind && pointer.id == o.pointer.id && pointer.x == o.pointer.x &&
           pointer.y == o.pointer.y;
}

// Works on a local replay and moves it to `out` only after the end line has been accepted, so a
// refused file leaves `out` as it was.
bool loadReplay(const std::string& path, Replay& out, std::string& error) {
    const std::string prefix = "cannot replay \"" + path + "\": ";
    std::ifstream in(path, std::ios::binary);
    std::error_code ignored;
    // On some systems a directory can be opened as a stream, and would otherwise be reported as an
    // empty file or a broken one.
    if (!in || fs::is_directory(path, ignored)) {
        error = prefix + "it cannot be read";
        return false;
    }
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();

    Replay replay;
    std::uint64_t checksum = FNV_OFFSET;
    std::size_t start = 0;
    std::size_t lineNumber = 0;
    bool ended = false;
    auto fail = [&](const std::string& reason) {
        error = prefix + reason;
        return false;
    };
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        ++lineNumber;
        const bool complete = newline != std::string::npos;
        const std::string line = text.substr(start, complete ? newline - start : std::string::npos);
        // Tested before completeness, so a foreign file without a newline is called no replay
        // rather than a truncated one.
        if (lineNumber == 1 && line.rfind(MAGIC, 0) != 0) return fail("it is not a Waxmoor replay");
        // The writer ends each line with a newline, so a last line without one was cut off, even
        // if it happens to parse.
        if (!complete) {
            return fail("it is truncated (it stops inside line " + std::to_string(lineNumber) + ", after " +
                        std::to_string(replay.frames.size()) + " frames)");
        }
        // With exceptions off, a syntax error gives a discarded value, which the checks below turn
        // into a message.
        const json j = json::parse(line, nullptr, false);
        const std::string at = "line " + std::to_string(lineNumber) + ": ";
        if (lineNumber == 1 && !j.is_discarded()) {
            if (j.is_discarded() || !j.is_object() || j.value("replay", "") != FORMAT_NAME)
                return fail("it is not a Waxmoor replay");
            if (!j.contains("version") || !j["version"].is_number_integer())
                return fail("it is not a Waxmoor replay");
            // The version is judged before readHeader looks at the other fields, so a replay of
            // another version is reported as that and not as corrupt.
            if (j["version"] != REPLAY_VERSION)
                return fail("it is a replay of version " + j["version"].dump() + "; this program replays version " +
                            std::to_string(REPLAY_VERSION));
        }
        if (ended) return fail("it is corrupt (" + at + "something follows its end)");
        if (j.is_discarded() || !j.is_object()) return fail("it is corrupt (" + at + "not a JSON object)");
        if (lineNumber == 1) {
            if (std::string reason = readHeader(j, replay.header); !reason.empty())
                return fail("it is corrupt (" + reason + ")");
        } else if (j.contains("end")) {
            if (!j.contains("frames") || !j["frames"].is_number_unsigned() || !j.contains("fnv1a64") ||
                !j["fnv1a64"].is_string())
                return fail("it is corrupt (" + at + "an end without its count and checksum)");
            // At this point the checksum covers the lines before this one, as it is advanced only
            // at the bottom of the loop. The end line cannot cover itself.
            if (j["fnv1a64"] != hex(checksum)) return fail("it is corrupt (its checksum does not match)");
            if (j["frames"] != replay.frames.size()) return fail("it is corrupt (its frame count does not match)");
            const double last = replay.frames.empty() ? 0 : replay.frames.back().ms;
            if (!j.contains("t") || !j["t"].is_number() || !std::isfinite(j["t"].get<double>()) || j["t"] < last)
                return fail("it is corrupt (" + at + "an end without its time)");
            replay.endMs = j["t"];
            ended = true;
        } else {
            ReplayFrame frame;
            const double previous = replay.frames.empty() ? 0 : replay.frames.back().ms;
            if (std::string reason = readFrame(j, previous, frame); !reason.empty())
                return fail("it is corrupt (" + at + reason + ")");
            replay.frames.push_back(std::move(frame));
        }
        // Includes the newline, as writeLine does; hashing the bare line would give a different
        // checksum.
        checksum = fnv1a(checksum, text.substr(start, newline + 1 - start));
        start = newline + 1;
    }
    if (lineNumber == 0) return fail("it is empty");
    if (!ended)
        return fail("it is truncated (it ends after " + std::to_string(replay.frames.size()) +
                    " frames, without its end line)");
    out = std::move(replay);
    return true;
}

// Returns a writer once the file opens, with the header already handed to it. A failure while
// writing the header still gives a writer, whose failed() is then true.
std::unique_ptr<ReplayWriter> ReplayWriter::create(const std::string& path, const ReplayHeader& header,
                                                   std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot write the replay \"" + path + "\"";
        return nullptr;
    }
    std::unique_ptr<ReplayWriter> writer(new ReplayWriter(std::move(file), path));
    // The member has no initial value, and writeLine folds the header into it, so it must be set
    // first.
    writer->checksum_ = FNV_OFFSET;
    writer->writeLine(headerJson(header).dump());
    return writer;
}

// Does nothing when finish was already called, so an explicit end time is kept.
ReplayWriter::~ReplayWriter() { finish(lastMs_); }

void ReplayWriter::writeLine(const std::string& line) {
    const std::string withNewline = line + "\n";
    checksum_ = fnv1a(checksum_, withNewline);
    // Cleared so that noticeFailure doesn't report the reason of some earlier, unrelated error.
    errno = 0;
    file_ << withNewline;
    noticeFailure();
}

// Logs the first failure only. The stream buffers, so a full disk may show up several lines after
// the one that did not fit.
void ReplayWriter::noticeFailure() {
    if (failed_ || file_) return;
    failed_ = true;
    logError("Cannot write the replay \"" + path_ + "\"" +
             (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string()));
}

// The new frame takes the pending inputs and waits in frame_, while the one before it goes to the
// file. After finish a call is ignored, as nothing may follow the end line.
void ReplayWriter::writeFrame(double ms) {
    if (finished_) return;
    flushFrame();
    frame_ = ReplayFrame{.ms = ms, .inputs = std::move(pending_), .decisions = {}};
    // A moved-from vector has no guaranteed contents, so it is emptied before new inputs are
    // added.
    pending_.clear();
    ++frames_;
    lastMs_ = ms;
}

// Applies to the frame still held, so it has to come after that frame's writeFrame and before the
// next. With no frame held it does nothing.
void ReplayWriter::setDecisions(const FrameDecisions& decisions) {
    if (frame_) frame_->decisions = decisions;
}

// A frame at 16.5 ms with 3 fast ticks and a back key becomes
// {"t":16.5,"ticks":3,"in":[["back"]]}. Resetting frame_ afterwards keeps it from being written
// twice.
void ReplayWriter::flushFrame() {
    if (!frame_) return;
    ordered line{{"t", frame_->ms}};
    if (frame_->decisions.fastTicks) line["ticks"] = *frame_->decisions.fastTicks;
    if (frame_->decisions.offThreadDone) line["done"] = *frame_->decisions.offThreadDone;
    if (!frame_->inputs.empty()) {
        ordered inputs = ordered::array();
        for (const auto& input : frame_->inputs) inputs.push_back(inputJson(input));
        line["in"] = std::move(inputs);
    }
    writeLine(line.dump());
    frame_.reset();
}

void ReplayWriter::finish(double endMs) {
    if (finished_) return;
    // Comes before the end line is built, because the held frame must be part of the checksum and
    // is already counted in frames_.
    flushFrame();
    finished_ = true;
    // The loader refuses an end earlier than the last frame, so with a last frame at 500,
    // finish(480) writes 500.
    const ordered end{{"end", true}, {"t", std::max(endMs, lastMs_)}, {"frames", frames_}, {"fnv1a64", hex(checksum_)}};
    errno = 0;
    // Bypasses writeLine, since the checksum stops before this line.
    file_ << end.dump() << "\n";
    // Pushes out what is still buffered, so that a failure shows before the last check.
    file_.flush();
    noticeFailure();
}

std::map<std::string, std::string> readStoredRecords(const std::string& folder) {
    std::map<std::string, std::string> records;
    std::error_code error;
    // The error-code forms do not throw, so a missing folder gives an empty map. Being a map, the
    // result is ordered by name, whatever order the folder lists its files in.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!plainRecordName(name) || !it->is_regular_file(error)) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        records[name] = text.str();
    }
    return records;
}

// Replaces files of the same name and leaves others alone. It stops at the first failure, with the
// records before it already written.
bool writeStoredRecords(const std::map<std::string, std::string>& records, const std::string& folder,
                        std::string& error) {
    for (const auto& [name, text] : records) {
        std::ofstream out(fs::path(folder) / name, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            error = "cannot write the stored record \"" + name + "\" of the replay into " + folder;
            return false;
        }
    }
    return true;
}

}  // namespace platform
