// The game started over every kind of damaged save: it boots to the menu, takes defaults where it
// must, keeps the bad file aside, says so in one line, loses nothing else, and saves again.
#include "support/GameBootTest.hpp"

#include "platform/core/Log.hpp"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// What an earlier run stored: English, a best time and one mission's progress.
const std::string GOOD_RECORD =
    R"({"locale": "ru", "bestTime": 75500, "muteSounds": true,)"
    R"( "Missions": {"MissionPollen": {"mission0": {"completed": false, "savedValue": 40}}}})";

void writeFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder nobody may write into while this lives, root included (an immutable folder for root,
// who passes permission bits). `ok()` is false where neither is possible.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
        if (::geteuid() == 0) immutable_ = setImmutable(true);
        else ::chmod(folder_.c_str(), 0500);
        const auto probe = folder_ / "probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT, 0600);
        ok_ = fd < 0;
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
        }
    }
    ~ReadOnlyFolder() {
        if (immutable_) setImmutable(false);
        ::chmod(folder_.c_str(), 0700);
    }
    bool ok() const { return ok_; }

private:
    bool setImmutable(bool on) {
        const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }
    fs::path folder_;
    bool immutable_ = false;
    bool ok_ = false;
};

struct DamagedSave {
    const char* what;
    std::function<void(const fs::path& file)> make;
    const char* line;        // the one line that says what happened
    bool keptAside;          // the damaged file is renamed aside
    bool goodValuesRead;     // the stored locale and best time are read despite the damage
    bool readOnly = false;   // the folder cannot be written: the save fails and says so
};

std::string nested(int depth) { return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']'); }

const DamagedSave DAMAGED_SAVES[] = {
    {"empty", [](const fs::path& f) { writeFile(f, ""); }, "(it is not JSON)", true, false},
    {"truncated", [](const fs::path& f) { writeFile(f, GOOD_RECORD.substr(0, GOOD_RECORD.size() / 2)); },
     "(it is not JSON)", true, false},
    {"garbage", [](const fs::path& f) { writeFile(f, std::string("\x89PNG\r\n\x1a\n\0\0garbage", 18)); },
     "(it is not JSON)", true, false},
    {"wrongTypes",
     [](const fs::path& f) {
         writeFile(f, R"({"locale": "ru", "bestTime": 75500, "muteSounds": "yes",)"
                      R"( "Missions": {"MissionPollen": {"mission0": {"completed": false, "savedValue": 40}}}})");
     },
     "Stored entry \"muteSounds\" holds a text where a boolean was expected", false, true},
    {"huge", [](const fs::path& f) { writeFile(f, "{\"pad\": \"" + std::string(2u << 20, ' ') + "\"}"); },
     "more than the 1048576 a record may hold", true, false},
    {"tooDeep", [](const fs::path& f) { writeFile(f, R"({"locale": "ru", "Missions": )" + nested(200000) + "}"); },
     "(it is nested deeper than 32 levels)", true, false},
    {"folder", [](const fs::path& f) { fs::create_directory(f); }, "(it is not a plain file)", true, false},
    {"fifo", [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); }, "(it is not a plain file)", true, false},
    {"readOnlyFolder", [](const fs::path& f) { writeFile(f, GOOD_RECORD); }, "Could not write stored record \"Waxmoor\"",
     false, true, true},
};

std::vector<std::string> storeLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find("Stored") != std::string::npos || line.find("stored record") != std::string::npos) lines.push_back(line);
    return lines;
}

class DamagedSaveTest : public game_test::GameBootTest, public ::testing::WithParamInterface<DamagedSave> {};

TEST_P(DamagedSaveTest, BootsKeepsTheFileAsideSaysSoOnceAndSavesAgain) {
    const DamagedSave& damage = GetParam();
    const fs::path file = platform::LocalStore::current().fileOf(game::GameModel::PATH);
    damage.make(file);
    // Another file of the folder, which no damage may touch.
    writeFile(dataDir.path() / "Other.json", R"({"kept": true})");
    std::optional<ReadOnlyFolder> readOnly;
    if (damage.readOnly) {
        readOnly.emplace(dataDir.path());
        if (!readOnly->ok()) GTEST_SKIP() << "this system lets every folder be written";
    }

    platform::LogCapture log;
    bootToMenu();
    rt.deactivate();  // writes every model
    rt.runFor(FRAME_MS);
    rt.activate();
    rt.runFor(FRAME_MS);
    EXPECT_EQ(shownScreen(), "MenuView");

    // One line for the damage; in a read-only folder, one for each save that could not be made.
    const auto lines = storeLines(log.text());
    if (damage.readOnly) {
        ASSERT_GE(lines.size(), 1u) << log.text();
    } else {
        ASSERT_EQ(lines.size(), 1u) << log.text();
    }
    for (const auto& line : lines) {
        EXPECT_NE(line.find(damage.line), std::string::npos) << line;
        if (damage.keptAside || damage.readOnly) {
            EXPECT_NE(line.find("\"Waxmoor\""), std::string::npos) << "the line names the record: " << line;
        }
    }

    if (damage.goodValuesRead) {
        EXPECT_EQ(model()->locale(), "ru");
        EXPECT_DOUBLE_EQ(model()->bestTime().value(), 75500);
    } else {
        EXPECT_TRUE(std::isnan(model()->bestTime().value())) << "defaults";
    }
    auto aside = file;
    aside += ".corrupt-1";
    EXPECT_EQ(fs::exists(fs::symlink_status(aside)), damage.keptAside);
    EXPECT_EQ(readFile(dataDir.path() / "Other.json"), R"({"kept": true})") << "nothing else is touched";

    readOnly.reset();
    const auto stored = platform::LocalStore(dataDir.path()).read(game::GameModel::PATH);
    if (damage.readOnly) {
        EXPECT_EQ(readFile(file), GOOD_RECORD) << "the stored record stands";
    } else {
        EXPECT_TRUE(stored.has("Missions")) << "a whole record is saved again: " << stored.json().dump();
        EXPECT_EQ(stored.getText("locale"), model()->locale());
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, DamagedSaveTest, ::testing::ValuesIn(DAMAGED_SAVES),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
