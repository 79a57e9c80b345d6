// The whole game played headless for a long stretch of virtual time under random input: taps,
// several fingers at once, back keys, going to the background and back, lost GPU contexts and
// resizes. It must end cleanly (under the sanitizers: no report, no leak), its display tree must
// not grow without bound, and its resident memory must level off.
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

constexpr int STAGE_WIDTH = 360, STAGE_HEIGHT = 640;
constexpr int TREE_DUMPS = 8;

double soakMinutes() {
    const char* given = std::getenv("WAXMOOR_SOAK_MINUTES");
    const double minutes = given ? std::atof(given) : 2;
    return minutes > 0 ? minutes : 2;
}

// A random session: mostly taps, now and then several fingers, the back key, a trip to the
// background, a lost context or a new window size; tree dumps along the way to count objects.
std::string randomScript(double lengthMs, unsigned seed, const fs::path& trees) {
    std::mt19937 random(seed);
    auto uniform = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(random); };
    auto whole = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    int width = STAGE_WIDTH, height = STAGE_HEIGHT;
    std::ostringstream script;
    const double treeEveryMs = lengthMs / TREE_DUMPS;
    double nextTree = treeEveryMs;
    int treeIndex = 0;
    for (double at = 3000; at < lengthMs; at += uniform(40, 400)) {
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
            script << "at " << long(at + 1) << " dump-tree " << (trees / ("tree-" + std::to_string(treeIndex++) + ".json")).string()
                   << "\n";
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

}  // namespace

TEST(Soak, RandomPlayUnderEveryLifecycleEventStaysBounded) {
    const double lengthMs = soakMinutes() * 60000;
    waxmoor_test::TempFolder work("soak");
    const fs::path trees = work.path() / "trees";
    fs::create_directories(trees);
    std::ofstream(work.path() / "soak.txt") << randomScript(lengthMs, 20240611, trees);

    const std::vector<std::string> args = {WAXMOOR_EXECUTABLE, "--headless", "--stage",
                                           std::to_string(STAGE_WIDTH) + "x" + std::to_string(STAGE_HEIGHT),
                                           "--seed", "11", "--data-dir", (work.path() / "data").string(),
                                           "--script", (work.path() / "soak.txt").string(),
                                           "--quit-after", std::to_string(long(lengthMs) + 5000)};
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string log = (work.path() / "game.log").string();
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t game = 0;
    ASSERT_EQ(posix_spawn(&game, argv[0], &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);

    // Resident memory, sampled while the game runs.
    std::vector<double> residentMb;
    int status = 0;
    while (::waitpid(game, &status, WNOHANG) == 0) {
        if (const long kb = residentKb(game); kb > 0) residentMb.push_back(double(kb) / 1024);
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
    for (int i = 0; fs::exists(trees / ("tree-" + std::to_string(i) + ".json")); ++i) {
        const auto tree = nlohmann::json::parse(fileText(trees / ("tree-" + std::to_string(i) + ".json")), nullptr, false);
        objects.push_back(objectsIn(tree["gpu"]) + objectsIn(tree["classic"]));
    }
    ASSERT_GE(objects.size(), 4u);
    const std::size_t half = objects.size() / 2;
    const std::size_t earlyMost = *std::max_element(objects.begin(), objects.begin() + long(half));
    const std::size_t lateMost = *std::max_element(objects.begin() + long(half), objects.end());
    // A short run may still be filling its screens and pools; past a floor the late half may not
    // outgrow the early one.
    EXPECT_LE(lateMost, std::max<std::size_t>(earlyMost * 3 / 2 + 50, 2000)) << "display objects grow without bound";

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
    EXPECT_LT(climbMb, 0.1 * meanMb + 16) << "resident memory keeps growing: " << curve.str();
}
