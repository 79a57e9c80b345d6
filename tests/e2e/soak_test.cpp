// The whole game played headless for a long stretch of virtual time by the automatic player, under
// random input besides: taps, several fingers at once, back keys, going to the background and
// back, lost GPU contexts and resizes. It must end cleanly (under the sanitizers: no report, no
// leak), its display tree and its pools must not grow without bound, and its resident memory must
// level off.
//
// The suite plays two minutes (headless frames draw no pixels, so that takes seconds), sampling
// memory often enough for a curve. WAXMOOR_SOAK_MINUTES sets another length (`make soak`: an hour).
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <numeric>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int FIRST_STAGE_WIDTH = 360, FIRST_STAGE_HEIGHT = 640;
// A tree dump every virtual minute, and at least this many over a run.
constexpr int LEAST_TREE_DUMPS = 8;

double soakMinutes() {
    const char* given = std::getenv("WAXMOOR_SOAK_MINUTES");
    const double minutes = given ? std::atof(given) : 2;
    return minutes > 0 ? minutes : 2;
}

fs::path treeFile(const fs::path& trees, int index) { return trees / ("tree-" + std::to_string(index) + ".json"); }

// A random session beside the automatic player: mostly taps, now and then several fingers, the
// back key, a trip to the background, a lost context or a new window size; tree dumps along the
// way to count objects.
std::string randomScript(double lengthMs, unsigned seed, const fs::path& trees) {
    std::mt19937 random(seed);
    auto uniform = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(random); };
    auto whole = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    int width = FIRST_STAGE_WIDTH, height = FIRST_STAGE_HEIGHT;
    std::ostringstream script;
    const double treeEveryMs = std::min(60000.0, lengthMs / LEAST_TREE_DUMPS);
    double nextTree = treeEveryMs;
    int treeIndex = 0;
    // Sparse enough that the player gets to play between the surprises.
    for (double at = 3000; at < lengthMs; at += uniform(150, 1500)) {
        const auto t = [&](double later = 0) { return "at " + std::to_string(long(at + later)) + " "; };
        const int pick = whole(0, 999);
        const double x = uniform(0, width), y = uniform(0, height);
        if (pick < 800) {
            script << t() << "tap " << x << " " << y << "\n";
        } else if (pick < 900) {
            // Two or three fingers down, a slide, and up again.
            const int fingers = whole(2, 3);
            for (int f = 1; f <= fingers; ++f) script << t(f) << "down " << f << " " << uniform(0, width) << " " << uniform(0, height) << "\n";
            for (int f = 1; f <= fingers; ++f) script << t(20 + f) << "move " << f << " " << uniform(0, width) << " " << uniform(0, height) << "\n";
            for (int f = 1; f <= fingers; ++f) script << t(40 + f) << "up " << f << " " << uniform(0, width) << " " << uniform(0, height) << "\n";
            at += 50;
        } else if (pick < 950) {
            script << t() << "key back\n";
        } else if (pick < 975) {
            const double away = uniform(200, 3000);
            script << t() << "deactivate\n" << t(away) << "activate\n";
            at += away;
        } else if (pick < 988) {
            script << t() << "context-loss\n";
        } else {
            width = whole(240, 900);
            height = whole(320, 1200);
            script << t() << "resize " << width << " " << height << "\n";
        }
        if (at >= nextTree) {
            script << "at " << long(at + 1) << " dump-tree " << treeFile(trees, treeIndex++).string() << "\n";
            nextTree += treeEveryMs;
        }
    }
    script << "at " << long(lengthMs) << " quit\n";
    return script.str();
}

long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

std::size_t objectsIn(const nlohmann::json& node) {
    if (!node.is_object()) return 0;
    std::size_t count = 1;
    if (const auto children = node.find("children"); children != node.end())
        for (const auto& child : *children) count += objectsIn(child);
    return count;
}

std::string fileText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The largest size and free count a pool reached, over the first and over the second half of a run.
struct PoolHigh {
    std::uint64_t earlySize = 0, lateSize = 0, mostFree = 0, sizeAtMostFree = 0;
};

// From the trace's "poolGrew" lines (a pool says when it holds more than ever before), each pool's
// high marks by name.
std::map<std::string, PoolHigh> poolHighs(const fs::path& trace, double lengthMs) {
    std::map<std::string, PoolHigh> pools;
    std::ifstream in(trace);
    for (std::string text; std::getline(in, text);) {
        if (text.find("\"poolGrew\"") == std::string::npos) continue;
        const auto line = nlohmann::json::parse(text, nullptr, false);
        if (!line.is_object()) continue;
        PoolHigh& pool = pools[line.value("pool", "")];
        const auto size = line.value("size", std::uint64_t(0)), free = line.value("free", std::uint64_t(0));
        auto& high = line.value("ms", 0.0) < lengthMs / 2 ? pool.earlySize : pool.lateSize;
        high = std::max(high, size);
        if (free > pool.mostFree) {
            pool.mostFree = free;
            pool.sizeAtMostFree = size;
        }
    }
    return pools;
}

// The least-squares slope of the samples over their index.
double slope(const std::vector<double>& samples) {
    const double n = double(samples.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sx += double(i);
        sy += samples[i];
        sxx += double(i) * double(i);
        sxy += double(i) * samples[i];
    }
    const double d = n * sxx - sx * sx;
    return d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

// The game's environment, with the address sanitizer's quarantine of freed memory kept small: by
// default it holds up to 256 MB, so that resident memory under the sanitizer climbs until it is
// full whatever the game does, and the curve would show the quarantine instead of the game.
std::vector<std::string> gameEnvironment() {
    std::vector<std::string> variables;
    bool sanitizerOptions = false;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        std::string entry = *variable;
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0) {
            sanitizerOptions = true;
            if (entry.find("quarantine_size_mb") == std::string::npos) entry += ":quarantine_size_mb=16";
        }
        variables.push_back(std::move(entry));
    }
    if (!sanitizerOptions) variables.push_back("ASAN_OPTIONS=quarantine_size_mb=16");
    return variables;
}

}  // namespace

TEST(Soak, RandomPlayUnderEveryLifecycleEventStaysBounded) {
    const double lengthMs = soakMinutes() * 60000;
    waxmoor_test::TempFolder work("soak");
    const fs::path trees = work.path() / "trees";
    fs::create_directories(trees);
    std::ofstream(work.path() / "soak.txt") << randomScript(lengthMs, 20240611, trees);

    const std::vector<std::string> args = {WAXMOOR_EXECUTABLE, "--headless", "--stage",
                                           std::to_string(FIRST_STAGE_WIDTH) + "x" + std::to_string(FIRST_STAGE_HEIGHT),
                                           "--seed", "11", "--data-dir", (work.path() / "data").string(),
                                           "--autoplay", "3", "--trace", (work.path() / "trace.jsonl").string(),
                                           "--script", (work.path() / "soak.txt").string(),
                                           "--quit-after", std::to_string(long(lengthMs) + 5000)};
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string log = (work.path() / "game.log").string();
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string out = (work.path() / "game.out").string();
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t game = 0;
    const std::vector<std::string> variables = gameEnvironment();
    std::vector<char*> envp;
    for (const auto& variable : variables) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&game, argv[0], &files, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&files);

    // Resident memory, sampled while the game runs; and at each tree dump, a minute of virtual time
    // apart in a long run, for the curve over the game's own time.
    std::vector<double> residentMb;
    std::ostringstream curveByDump;
    int status = 0, dumpsSeen = 0;
    while (::waitpid(game, &status, WNOHANG) == 0) {
        const long kb = residentKb(game);
        if (kb > 0) residentMb.push_back(double(kb) / 1024);
        for (; fs::exists(treeFile(trees, dumpsSeen)); ++dumpsSeen) curveByDump << kb / 1024 << " ";
        const timespec interval{0, 20'000'000};
        ::nanosleep(&interval, nullptr);
    }
    const std::string output = fileText(log);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << output.substr(0, 4000);
    EXPECT_EQ(WEXITSTATUS(status), 0) << output.substr(0, 4000);
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
        EXPECT_EQ(output.find(report), std::string::npos) << output.substr(0, 4000);

    // The display tree levels off: the last dumps hold no more objects than the busiest early one
    // allows for.
    std::vector<std::size_t> objects;
    for (int i = 0; fs::exists(treeFile(trees, i)); ++i) {
        const auto tree = nlohmann::json::parse(fileText(treeFile(trees, i)), nullptr, false);
        objects.push_back(objectsIn(tree["gpu"]) + objectsIn(tree["classic"]));
    }
    ASSERT_GE(objects.size(), 4u);
    const std::size_t half = objects.size() / 2;
    const std::size_t earlyMost = *std::max_element(objects.begin(), objects.begin() + long(half));
    const std::size_t lateMost = *std::max_element(objects.begin() + long(half), objects.end());
    // A short run may still be filling its screens and pools; past a floor the late half may not
    // outgrow the early one.
    EXPECT_LE(lateMost, std::max<std::size_t>(earlyMost * 3 / 2 + 50, 2000)) << "display objects grow without bound";

    // The pools level off too: a game's pools start empty, and the later games may fill them a
    // little more than the earlier ones did, as the display tree may grow; a pool that grows all
    // along ends at twice its size at half time. A pool's cache never holds more than it made.
    const auto pools = poolHighs(work.path() / "trace.jsonl", lengthMs);
    EXPECT_FALSE(pools.empty()) << "the game's pools never showed in the trace";
    for (const auto& [name, high] : pools) {
        std::cout << "pool " << name << ": at most " << high.earlySize << " in the first half, " << high.lateSize
                  << " in the second, " << high.mostFree << " free\n";
        EXPECT_LE(high.lateSize, high.earlySize * 3 / 2 + 8) << "the pool \"" << name << "\" grows without bound";
        EXPECT_LE(high.mostFree, high.sizeAtMostFree) << "the pool \"" << name << "\" holds more than it made";
    }

    // Resident memory levels off: over the second half it may wander, not climb.
    ASSERT_GE(residentMb.size(), 20u);
    std::vector<double> late(residentMb.begin() + long(residentMb.size() / 2), residentMb.end());
    const double climbMb = slope(late) * double(late.size());
    const double meanMb = std::accumulate(late.begin(), late.end(), 0.0) / double(late.size());
    std::ostringstream curve;
    for (std::size_t i = 0; i < residentMb.size(); i += std::max<std::size_t>(1, residentMb.size() / 20))
        curve << long(residentMb[i]) << " ";
    RecordProperty("residentMbCurve", curve.str());
    std::cout << "resident MB over the run: " << curve.str() << "\n";
    std::cout << "resident MB at each tree dump: " << curveByDump.str() << "\n";
    std::cout << fileText(out);
    EXPECT_LT(climbMb, 0.1 * meanMb + 16) << "resident memory keeps growing: " << curve.str();
}
