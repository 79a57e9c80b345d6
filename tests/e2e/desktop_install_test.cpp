// The game as a player's desktop gets it: installed into a prefix, packaged for Debian, and in a
// window on a (virtual) display. These suites start other programs and take seconds each.

#include "e2e/support/Shell.hpp"
#include "e2e/support/TreeQueries.hpp"
#include "support/TempFolder.hpp"

#include "platform/app/WindowPlacement.hpp"
#include "e2e/support/PngFile.hpp"

#include "Version.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using e2e::readPng;
using e2e::quoted;

namespace {

const std::string APP_ID = build_settings::APP_ID;

nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

// A test of the installed game: its own folder, with a working folder apart from the install.
struct Desktop : ::testing::Test {
    void SetUp() override { fs::create_directories(elsewhere); }

    e2e::Outcome shell(const std::string& command) { return e2e::runShell(command, temp / "log.txt"); }

    // Runs the executable headless from `elsewhere` until the menu has shown, and answers what
    // the screen showed then; null when the run failed.
    e2e::Node menuShownBy(const fs::path& executable) {
        std::ofstream(elsewhere / "script.txt") << "at 4000 dump-tree menu.json\n";
        run = shell("cd " + quoted(elsewhere) + " && " + quoted(executable) +
                    " --headless --stage 270x480 --data-dir data --script script.txt --quit-after 4100");
        return run.exitCode == 0 ? readJson(elsewhere / "menu.json") : e2e::Node();
    }

    waxmoor_test::TempFolder temp{"desktop"};
    fs::path elsewhere = temp / "elsewhere";
    e2e::Outcome run;
};

// What was built must be installed: a test can start from a tree that only built the tests.
const fs::path BUILD_DIR = WAXMOOR_BINARY_DIR;

}  // namespace

TEST_F(Desktop, InstallRunsFromAnyFolderWithItsMenuEntryIconsAndLicences) {
    const fs::path prefix = temp / "prefix";
    const auto install = shell("cmake --install " + quoted(BUILD_DIR) + " --prefix " + quoted(prefix));
    ASSERT_EQ(install.exitCode, 0) << install.output;

    EXPECT_TRUE(fs::is_regular_file(prefix / "bin/waxmoor"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/waxmoor/textures/MenuTextures.xml"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/waxmoor/fonts/GoodDog.fnt"));
    EXPECT_FALSE(fs::exists(prefix / "share/waxmoor/textures/STYLE.md"));  // for the artists, not the game
    for (const char* licence : {"OFL.txt", "SOUNDS.txt"})
        EXPECT_GT(fs::file_size(prefix / "share/doc/waxmoor" / licence), 100u) << licence;
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const auto icon = readPng(prefix / "share/icons/hicolor" / folder / "apps" / (APP_ID + ".png"));
        ASSERT_TRUE(icon) << folder;
        EXPECT_EQ(std::make_pair(icon->width, icon->height), std::make_pair(size, size));
        EXPECT_GT(icon->at(size / 2, size / 2) >> 24, 0u) << "the icon's middle is drawn at " << folder;
    }
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/icons/hicolor/scalable/apps" / (APP_ID + ".svg")));

    // The game finds its files from where it is installed, not from the folder it runs in.
    const auto menu = menuShownBy(prefix / "bin/waxmoor");
    ASSERT_FALSE(menu.is_null()) << run.output;
    EXPECT_TRUE(e2e::findType(menu["gpu"], "MenuView")) << run.output;
    EXPECT_EQ(run.output.find("error"), std::string::npos) << run.output;

    const fs::path entry = prefix / "share/applications" / (APP_ID + ".desktop");
    if (!e2e::hasTool("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate is not installed (Debian package desktop-file-utils)";
    const auto desktop = shell("desktop-file-validate " + quoted(entry));
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output;
    EXPECT_EQ(desktop.output, "") << desktop.output;
    std::ifstream entryText(entry);
    const std::string text{std::istreambuf_iterator<char>(entryText), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("\nExec=waxmoor\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=" + APP_ID + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nCategories=Game;"), std::string::npos) << text;

    const fs::path metainfo = prefix / "share/metainfo" / (APP_ID + ".metainfo.xml");
    if (!e2e::hasTool("appstreamcli")) GTEST_SKIP() << "appstreamcli is not installed (Debian package appstream)";
    const auto appstream = shell("appstreamcli validate --no-net --pedantic " + quoted(metainfo));
    EXPECT_EQ(appstream.exitCode, 0) << appstream.output;
    std::ifstream metainfoText(metainfo);
    const std::string xml{std::istreambuf_iterator<char>(metainfoText), std::istreambuf_iterator<char>()};
    EXPECT_NE(xml.find(std::string("<release version=\"") + build_settings::VERSION + "\""), std::string::npos);
}

TEST_F(Desktop, PackageDependsOnRuntimeLibrariesAndItsGameRuns) {
    for (const char* tool : {"cpack", "dpkg-deb", "dpkg-shlibdeps"})
        if (!e2e::hasTool(tool)) GTEST_SKIP() << tool << " is not installed (Debian packages cmake and dpkg-dev)";
    const fs::path packages = temp / "packages";
    const auto cpack = shell("cpack --config " + quoted(BUILD_DIR / "CPackConfig.cmake") + " -B " + quoted(packages));
    ASSERT_EQ(cpack.exitCode, 0) << cpack.output;
    fs::path deb;
    for (const auto& file : fs::directory_iterator(packages))
        if (file.path().extension() == ".deb") deb = file.path();
    ASSERT_FALSE(deb.empty()) << cpack.output;

    const auto depends = shell("dpkg-deb --field " + quoted(deb) + " Depends");
    ASSERT_EQ(depends.exitCode, 0) << depends.output;
    for (const char* library : {"libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "librsvg2-2", "libcairo2", "libpugixml1v5"})
        EXPECT_NE(depends.output.find(library), std::string::npos) << library << " in: " << depends.output;
    EXPECT_EQ(depends.output.find("-dev"), std::string::npos) << depends.output;
    const auto version = shell("dpkg-deb --field " + quoted(deb) + " Version");
    EXPECT_EQ(version.output, std::string(build_settings::VERSION) + "\n");

    const fs::path root = temp / "root";
    const auto unpack = shell("dpkg-deb -x " + quoted(deb) + " " + quoted(root));
    ASSERT_EQ(unpack.exitCode, 0) << unpack.output;
    EXPECT_TRUE(fs::is_regular_file(root / "usr/share/applications" / (APP_ID + ".desktop")));
    const auto menu = menuShownBy(root / "usr/bin/waxmoor");
    ASSERT_FALSE(menu.is_null()) << run.output;
    EXPECT_TRUE(e2e::findType(menu["gpu"], "MenuView")) << run.output;
}

TEST_F(Desktop, WindowOpensFittedAndComesBackAtTheSizeItWasLeftAt) {
    if (!e2e::hasTool("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    // A screen of its own, 1280 × 1024 points with no panels: all of it is usable. The server picks
    // a free display itself and names it once it listens.
    const auto onDisplay = [&](const std::string& script) {
        std::ofstream(elsewhere / "script.txt") << script;
        fs::remove(elsewhere / "display.txt");
        return shell("cd " + quoted(elsewhere) +
                     " && { Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> display.txt 2> xvfb.log & }"
                     " && server=$! && for i in $(seq 200); do [ -s display.txt ] && break; sleep 0.05; done"
                     // Under the leak checker: the display's system libraries (D-Bus, the GL driver
                     // loaded and unloaded as the renderer starts) keep memory it cannot name.
                     " && env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:$(cat display.txt) SDL_AUDIODRIVER=dummy"
                     " ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " +
                     quoted(WAXMOOR_EXECUTABLE) +
                     " --data-dir data --script script.txt --quit-after 10000; status=$?; kill $server; exit $status");
    };
    // Time is real in a window, and a busy machine makes the start and the frames slow: the first
    // look is at the first frame, and the later actions are far enough apart not to meet in one.
    const auto first = onDisplay("at 0 screenshot first.png\nat 2500 resize 400 700\n"
                                 "at 4000 screenshot resized.png\nat 4500 quit\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto opened = readPng(elsewhere / "first.png"), resized = readPng(elsewhere / "resized.png");
    ASSERT_TRUE(opened && resized) << first.output;
    const auto fitted = platform::fittedWindow({0, 0, 1280, 1024});
    EXPECT_EQ(std::make_pair(opened->width, opened->height), std::make_pair(fitted.width, fitted.height));
    EXPECT_EQ(std::make_pair(resized->width, resized->height), std::make_pair(400, 700));
    const auto remembered = readJson(elsewhere / "data" / (std::string(platform::WINDOW_RECORD) + ".json"));
    EXPECT_EQ(remembered.value("width", 0), 400) << remembered;
    EXPECT_EQ(remembered.value("height", 0), 700) << remembered;

    const auto again = onDisplay("at 0 screenshot again.png\nat 2500 quit\n");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const auto reopened = readPng(elsewhere / "again.png");
    ASSERT_TRUE(reopened) << again.output;
    EXPECT_EQ(std::make_pair(reopened->width, reopened->height), std::make_pair(400, 700));
}
