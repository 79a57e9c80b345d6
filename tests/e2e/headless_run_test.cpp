#include "support/TempFolder.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {
struct HeadlessRun : ::testing::Test {

    int run(const std::string& args, const std::string& script) {
        const auto scriptFile = folder / "script.txt";
        std::ofstream(scriptFile) << script;
        const std::string command = std::string(WAXMOOR_EXECUTABLE) + " --headless --data-dir " + (folder / "data").string() +
                                    " --script " + scriptFile.string() + " " + args + " > " + (folder / "log.txt").string() +
                                    " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string log() const {
        std::ifstream in(folder / "log.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    test_support::TempFolder temp{"e2e"};
    fs::path folder = temp.path();
};

std::pair<int, int> pngSize(const fs::path& file) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
    std::pair<int, int> size{-1, -1};
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS)
        size = {cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
    cairo_surface_destroy(image);
    return size;
}
}  // namespace

TEST_F(HeadlessRun, ScreenshotHasTheStageSizeAndResizeChangesIt) {
    const auto first = folder / "shots" / "first.png";
    const auto second = folder / "second.png";
    ASSERT_EQ(run("--stage 540x960 --quit-after 1000",
                  "at 100 screenshot " + first.string() + "\nat 200 resize 800 900\nat 300 screenshot " + second.string() + "\n"),
              0)
        << log();
    EXPECT_EQ(pngSize(first), std::make_pair(540, 960));
    EXPECT_EQ(pngSize(second), std::make_pair(800, 900));
}

TEST_F(HeadlessRun, QuitActionEndsTheRunBeforeLaterActions) {
    const auto shot = folder / "late.png";
    ASSERT_EQ(run("--quit-after 100000", "at 50 quit\nat 500 screenshot " + shot.string() + "\n"), 0) << log();
    EXPECT_FALSE(fs::exists(shot));
}

TEST_F(HeadlessRun, BadScriptIsReportedWithItsLine) {
    EXPECT_EQ(run("--quit-after 100", "at 10 tap 1 2\nat 20 fly away\n"), 2);
    EXPECT_NE(log().find("line 2: unknown action \"fly\""), std::string::npos) << log();
}

TEST_F(HeadlessRun, BadOptionPrintsUsage) {
    EXPECT_EQ(run("--stage nonsense", ""), 2);
    EXPECT_NE(log().find("Usage: waxmoor"), std::string::npos) << log();
}
