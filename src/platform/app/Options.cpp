#include "platform/app/Options.hpp"

#include "platform/replay/Replay.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>

namespace platform {

namespace {

// The whole text as one finite number.
bool parseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// The whole text as one whole number in the type's range: digits only (and a sign for signed types).
template <class Whole>
bool parseWhole(const std::string& text, Whole& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int dw = 0, dh = 0;
    if (!parseWhole(text.substr(0, x), dw) || !parseWhole(text.substr(x + 1), dh)) return false;
    if (dw < 1 || dh < 1 || dw > MAX_STAGE_SIDE || dh > MAX_STAGE_SIDE) return false;
    w = dw;
    h = dh;
    return true;
}

// The options for testing the whole program; false when `args[i]` is none of them.
bool parseTestingOption(const std::vector<std::string>& args, std::size_t& i, Options& out, std::string& error) {
    const std::string& arg = args[i];
    if (arg == "--rasterize-all") {
        out.rasterizeAll = true;
        return true;
    }
    if (arg == "--autoplay") {
        int skill = DEFAULT_AUTOPLAY_SKILL;
        // The skill may be left out: the next argument is then another option.
        if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
            const std::string& value = args[++i];
            if (!parseWhole(value, skill) || skill < MIN_AUTOPLAY_SKILL || skill > MAX_AUTOPLAY_SKILL) {
                error = "--autoplay wants a skill from 1 to 5, got \"" + value + "\"";
                return false;
            }
        }
        out.autoplay = skill;
        return true;
    }
    std::string* file = arg == "--record" ? &out.recordFile
                        : arg == "--replay" ? &out.replayFile
                        : arg == "--trace"  ? &out.traceFile
                                            : nullptr;
    if (file == nullptr) {
        error = "unknown option \"" + arg + "\"";
        return false;
    }
    if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
    }
    *file = args[++i];
    return true;
}

// A file the run writes: not a folder (missing folders are made).
bool checkOutputFile(const char* option, const std::string& path, std::string& error) {
    std::error_code ignored;
    if (path.empty() || !std::filesystem::is_directory(path, ignored)) return true;
    error = std::string(option) + ": \"" + path + "\" is a folder";
    return false;
}

bool checkTestingOptions(const Options& options, std::string& error) {
    if (!options.replayFile.empty()) {
        if (!options.recordFile.empty()) {
            error = "--record and --replay do not go together";
            return false;
        }
        if (!options.dataDir.empty()) {
            error = "--replay runs on the stored records it holds; --data-dir does not go with it";
            return false;
        }
        if (options.autoplay) {
            error = "--replay plays the touches it holds; --autoplay does not go with it";
            return false;
        }
        Replay replay;
        if (!loadReplay(options.replayFile, replay, error)) return false;
    }
    return checkOutputFile("--record", options.recordFile, error) &&
           checkOutputFile("--trace", options.traceFile, error);
}

}  // namespace

const char* optionsUsage() {
    return "Usage: waxmoor [options]\n"
           "  --headless          no window, dummy audio, offscreen drawing, virtual time\n"
           "  --stage WxH         stage size in pixels (default 540x960)\n"
           "  --dpi N             screen DPI (default: the system's, else 160)\n"
           "  --platform KIND     ios, android, desktop or web (default: this system)\n"
           "  --seed N            seed of the random numbers\n"
           "  --fps N             frame rate (default 60)\n"
           "  --data-dir DIR      where stored records are kept\n"
           "  --assets DIR        the application files (default: found from the program's place)\n"
           "  --script FILE       timed actions to run (see README)\n"
           "  --quit-after MS     quit after this many ms since launch\n"
           "  --autoplay [SKILL]  the automatic player plays, at skill 1 to 5 (default 3)\n"
           "  --demo              show the display demo scene\n"
           "  --record FILE       write a replay of the run\n"
           "  --replay FILE       run a replay again (its stage, seed and records; see README)\n"
           "  --trace FILE        write what the program does, one JSON line per event\n"
           "  --rasterize-all     headless: draw every frame in software, not only screenshots\n"
           "  --version           the version of the game\n"
           "  --help              this text\n";
}

bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--demo") {
            out.demo = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--stage") {
            if (!value(v)) return false;
            if (!parseSize(v, out.stageWidth, out.stageHeight)) {
                error = "--stage wants WIDTHxHEIGHT in whole pixels from 1 to " + std::to_string(MAX_STAGE_SIDE) +
                        ", got \"" + v + "\"";
                return false;
            }
            out.stageGiven = true;
        } else if (arg == "--dpi") {
            if (!value(v)) return false;
            double dpi = 0;
            if (!parseNumber(v, dpi) || dpi <= 0) {
                error = "--dpi wants a positive number, got \"" + v + "\"";
                return false;
            }
            out.dpi = dpi;
        } else if (arg == "--platform") {
            if (!value(v)) return false;
            DeviceKind kind;
            if (!parseDeviceKind(v, kind)) {
                error = "--platform wants ios, android, desktop or web, got \"" + v + "\"";
                return false;
            }
            out.platform = kind;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            if (!parseWhole(v, out.seed)) {
                error = "--seed wants a whole number from 0 to 18446744073709551615, got \"" + v + "\"";
                return false;
            }
        } else if (arg == "--fps") {
            if (!value(v)) return false;
            if (!parseNumber(v, out.fps) || out.fps < 1 || out.fps > 240) {
                error = "--fps wants a number from 1 to 240, got \"" + v + "\"";
                return false;
            }
        } else if (arg == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (arg == "--assets") {
            if (!value(out.assetsDir)) return false;
        } else if (arg == "--script") {
            if (!value(out.scriptFile)) return false;
        } else if (arg == "--quit-after") {
            if (!value(v)) return false;
            double ms = 0;
            if (!parseNumber(v, ms) || ms < 0) {
                error = "--quit-after wants milliseconds, got \"" + v + "\"";
                return false;
            }
            out.quitAfterMs = ms;
        } else if (!parseTestingOption(args, i, out, error)) {
            return false;
        }
    }
    return true;
}

bool checkOptionPaths(const Options& options, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    if (!options.assetsDir.empty() && !fs::is_directory(options.assetsDir, ignored)) {
        error = "--assets: \"" + options.assetsDir + "\" is not a folder";
        return false;
    }
    // A data folder that does not exist yet is made when the first record is written.
    if (!options.dataDir.empty() && fs::exists(options.dataDir, ignored) && !fs::is_directory(options.dataDir, ignored)) {
        error = "--data-dir: \"" + options.dataDir + "\" is not a folder";
        return false;
    }
    if (!options.scriptFile.empty() && !fs::is_regular_file(options.scriptFile, ignored)) {
        error = "--script: \"" + options.scriptFile + "\" is not a file";
        return false;
    }
    return checkTestingOptions(options, error);
}

}  // namespace platform
