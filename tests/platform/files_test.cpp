/*
 * Checks that application files are read only from inside their root folder, byte for byte, and
 * that the callback forms answer on a later frame. The fixture lays out a small folder tree in a
 * temporary place; each test points an AppFiles at it and looks at the ok flag, the contents or
 * the error text of the result.
 */
#include "platform/core/Runtime.hpp"
#include "platform/files/AppFiles.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace platform;
namespace fs = std::filesystem;

namespace {
struct AssetsFixture : ::testing::Test {
    AssetsFixture() {
        fs::create_directories(root / "locale");
        std::ofstream(root / "locale" / "en.xml") << "<strings/>";
        // Placed beside the root and really there, so a refused path cannot be mistaken for a
        // missing file.
        std::ofstream(folder / "outside-secret.txt") << "secret";
    }
    waxmoor_test::TempFolder folder{"files"};
    fs::path root = folder / "assets";
    Runtime rt{RuntimeOptions{.virtualTime = true}};
};
}  // namespace

TEST_F(AssetsFixture, ReadsRelativeAndRootedPathsOnALaterFrame) {
    AppFiles files(root);
    // A leading slash means the root folder, and .. is accepted while the path stays inside.
    for (const char* path : {"locale/en.xml", "/locale/en.xml", "./locale/../locale/en.xml"}) {
        bool done = false;
        FileText got;
        files.readText(path, [&](const FileText& r) {
            done = true;
            got = r;
        });
        EXPECT_FALSE(done) << "completes inside the call: " << path;
        rt.runFrame();
        ASSERT_TRUE(done) << path;
        EXPECT_TRUE(got.ok) << path;
        EXPECT_EQ(got.text, "<strings/>");
    }
}

TEST_F(AssetsFixture, PathLeavingTheRootIsRefused) {
    AppFiles files(root);
    // The second path goes into locale, back to the root and then one level out. The empty path is
    // refused in the same way.
    for (const char* path : {"../outside-secret.txt", "locale/../../outside-secret.txt", "/../outside-secret.txt", ""}) {
        const FileText got = files.readTextNow(path);
        EXPECT_FALSE(got.ok) << path;
        EXPECT_TRUE(got.text.empty()) << path;
        EXPECT_NE(got.error.find("outside the application files"), std::string::npos) << path << ": " << got.error;
    }
}

TEST_F(AssetsFixture, MissingFileReportsThePlatformError) {
    AppFiles files(root);
    bool done = false;
    files.readBytes("sounds/none.mp3", [&](const FileBytes& r) {
        done = true;
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("No such file or directory"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("sounds/none.mp3"), std::string::npos) << r.error;
    });
    rt.runFrame();
    EXPECT_TRUE(done);
}

TEST_F(AssetsFixture, ReadsWholeFilesOfAnySizeAsTheyAreOnDisk) {
    std::string large(200000, '\0');
    // 7 and 251 share no factor, so the pattern repeats only after 251 bytes, and a power-of-two
    // block in the wrong place shows.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = char(i * 7 % 251);
    // The length 6 is given because the zero byte would otherwise end the literal early.
    for (const std::string& contents : {std::string(), std::string("x"), std::string("a\0b\r\n\xff", 6), large}) {
        SCOPED_TRACE(contents.size());
        std::ofstream(root / "data.bin", std::ios::binary) << contents;
        AppFiles files(root);
        const FileText text = files.readTextNow("data.bin");
        EXPECT_TRUE(text.ok);
        EXPECT_TRUE(text.text == contents);
        const FileBytes bytes = files.readBytesNow("data.bin");
        EXPECT_TRUE(bytes.ok);
        EXPECT_TRUE(bytes.bytes == std::vector<unsigned char>(contents.begin(), contents.end()));
    }
}

TEST_F(AssetsFixture, AFolderIsNotReadAsAFile) {
    const FileBytes got = AppFiles(root).readBytesNow("locale");
    EXPECT_FALSE(got.ok);
    EXPECT_TRUE(got.bytes.empty());
    EXPECT_NE(got.error.find("Cannot read \"locale\""), std::string::npos) << got.error;
}
