#pragma once

#include "platform/core/Runtime.hpp"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The widest stage either side may have, whatever sets it.
inline constexpr int MAX_STAGE_SIDE = 16384;
// The automatic player's skills, and the one it plays at when none is given.
inline constexpr int MIN_AUTOPLAY_SKILL = 1;
inline constexpr int MAX_AUTOPLAY_SKILL = 5;
inline constexpr int DEFAULT_AUTOPLAY_SKILL = 3;

// The program's command line.
struct Options {
    bool headless = false;
    bool demo = false;
    int stageWidth = 540;
    int stageHeight = 960;
    bool stageGiven = false;
    std::optional<double> dpi;
    std::optional<DeviceKind> platform;
    std::uint64_t seed = 0;
    double fps = 60;
    std::string dataDir;
    std::string assetsDir;
    std::string scriptFile;
    std::optional<double> quitAfterMs;
    // The automatic player's skill, when it plays.
    std::optional<int> autoplay;
    bool help = false;
    // Tools for testing the whole program.
    bool rasterizeAll = false;
    std::string recordFile;
    std::string replayFile;
    std::string traceFile;
    bool version = false;
};

// Fills `out` from the arguments; on a bad argument returns false with the reason in `error`.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
// Whether the folders and the script the options name are there as folders and a file; false
// with the reason in `error`.
bool checkOptionPaths(const Options& options, std::string& error);
const char* optionsUsage();

}  // namespace platform
