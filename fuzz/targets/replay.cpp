// Replays, read and checked whole. The input is read as it is, and once more sealed (its end line
// given the count and checksum of the lines before it), so that the fuzzer gets past the checksum
// to the header, frames and inputs. Whatever reads must write back to the same replay: the
// program runs back only what it reads, and a recording must read back as it ran.
#include "FuzzInput.hpp"

#include "platform/replay/Replay.hpp"

#include <nlohmann/json.hpp>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

constexpr std::uint64_t FNV_OFFSET = 14695981039346656037ull;
constexpr std::uint64_t FNV_PRIME = 1099511628211ull;

// A file in memory for the reader and the writer, which take paths.
class MemoryFile {
public:
    explicit MemoryFile(const char* name) : fd_(::memfd_create(name, 0)) {
        if (fd_ < 0) std::abort();
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~MemoryFile() { ::close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    const std::string& path() const { return path_; }
    void fill(const std::string& text) const {
        if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
            std::abort();
    }

private:
    int fd_;
    std::string path_;
};

// The text with its end line (kept, or added) holding the count and checksum of the lines before.
std::string sealed(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    nlohmann::json end = {{"end", true}, {"t", 1e300}};
    if (!lines.empty()) {
        auto last = nlohmann::json::parse(lines.back(), nullptr, false);
        if (last.is_object() && last.contains("end")) {
            end = std::move(last);
            lines.pop_back();
        }
    }
    std::string body;
    for (const auto& line : lines) body += line + "\n";
    std::uint64_t hash = FNV_OFFSET;
    for (unsigned char c : body) hash = (hash ^ c) * FNV_PRIME;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(hash));
    end["frames"] = lines.empty() ? 0 : lines.size() - 1;
    end["fnv1a64"] = hex;
    return body + end.dump() + "\n";
}

bool sameReplay(const platform::Replay& a, const platform::Replay& b) {
    const auto& h = a.header;
    const auto& g = b.header;
    if (h.platform != g.platform || h.stageWidth != g.stageWidth || h.stageHeight != g.stageHeight || h.dpi != g.dpi ||
        h.fps != g.fps || h.seed != g.seed || h.realTime != g.realTime || h.launchWallClockMs != g.launchWallClockMs ||
        h.records != g.records || a.endMs != b.endMs || a.frames.size() != b.frames.size())
        return false;
    for (std::size_t i = 0; i < a.frames.size(); ++i)
        if (a.frames[i].ms != b.frames[i].ms || a.frames[i].inputs != b.frames[i].inputs) return false;
    return true;
}

// Writes the replay as a recording does and reads it back: it must be the same.
void writeAndReadBack(const platform::Replay& replay, const MemoryFile& file) {
    std::string error;
    {
        auto writer = platform::ReplayWriter::create(file.path(), replay.header, error);
        if (!writer) std::abort();
        for (const auto& frame : replay.frames) {
            for (const auto& input : frame.inputs) writer->addInput(input);
            writer->writeFrame(frame.ms);
        }
        writer->finish(replay.endMs);
    }
    platform::Replay again;
    if (!platform::loadReplay(file.path(), again, error)) {
        std::fprintf(stderr, "a replay read does not read back once written: %s\n", error.c_str());
        std::abort();
    }
    if (!sameReplay(replay, again)) {
        std::fprintf(stderr, "a replay read reads back otherwise once written\n");
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    waxmoor_fuzz::quietLogs();
    static const MemoryFile input("replay"), output("written");
    const std::string text = waxmoor_fuzz::text(data, size);
    for (const std::string& variant : {text, sealed(text)}) {
        input.fill(variant);
        platform::Replay replay;
        std::string error;
        if (platform::loadReplay(input.path(), replay, error)) writeAndReadBack(replay, output);
    }
    return 0;
}
