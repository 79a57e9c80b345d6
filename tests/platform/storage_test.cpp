#include "platform/core/Log.hpp"
#include "platform/storage/LocalStore.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using namespace platform;
namespace fs = std::filesystem;

namespace {
using waxmoor_test::TempFolder;

void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

Record sample() {
    Record r;
    r.setBool("muteSounds", true);
    r.setNumber("bestTime", 75500);
    r.setText("locale", "ru");
    Record missions;
    missions.setNumber("mission1", 13);
    r.setRecord("Missions", missions);
    return r;
}
}  // namespace

TEST(LocalStore, WritesAndReadsANestedRecord) {
    TempFolder folder;
    LocalStore store(folder.path() / "sub");  // created on first write
    EXPECT_TRUE(store.read("Waxmoor").empty());
    ASSERT_TRUE(store.write("Waxmoor", sample()));
    const Record back = LocalStore(folder.path() / "sub").read("Waxmoor");
    EXPECT_EQ(back, sample());
    EXPECT_EQ(back.getRecord("Missions")->getNumber("mission1"), 13);
}

TEST(LocalStore, CrashBetweenTemporaryFileAndRenameKeepsTheOldRecord) {
    TempFolder folder;
    LocalStore store(folder.path());
    ASSERT_TRUE(store.write("Waxmoor", sample()));
    // What a crash mid-write leaves behind: a torn temporary file beside the record.
    auto temporary = store.fileOf("Waxmoor");
    temporary += ".tmp";
    writeFile(temporary, "{\"bestTime\": 1");
    EXPECT_EQ(store.read("Waxmoor"), sample());
    Record next = sample();
    next.setNumber("bestTime", 90000);
    ASSERT_TRUE(store.write("Waxmoor", next));
    EXPECT_EQ(store.read("Waxmoor").getNumber("bestTime"), 90000);
}

TEST(LocalStore, UnparsableFileIsKeptAsideAndReadsEmpty) {
    TempFolder folder;
    LocalStore store(folder.path());
    writeFile(store.fileOf("Waxmoor"), "{not json");
    LogCapture log;
    EXPECT_TRUE(store.read("Waxmoor").empty());
    EXPECT_TRUE(log.contains("could not be read"));
    auto aside = store.fileOf("Waxmoor");
    aside += ".corrupt-1";
    ASSERT_TRUE(fs::exists(aside));
    std::ifstream in(aside);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "{not json");
    EXPECT_FALSE(fs::exists(store.fileOf("Waxmoor")));
    // A second corrupt file does not overwrite the first one kept aside.
    writeFile(store.fileOf("Waxmoor"), "[1, 2]");
    EXPECT_TRUE(store.read("Waxmoor").empty());
    auto second = store.fileOf("Waxmoor");
    second += ".corrupt-2";
    EXPECT_TRUE(fs::exists(second));
}

TEST(LocalStore, RecordNamesStayInsideTheFolder) {
    TempFolder folder;
    LocalStore store(folder.path());
    EXPECT_EQ(store.fileOf("../../etc/passwd").parent_path(), folder.path());
    EXPECT_EQ(store.fileOf("").parent_path(), folder.path());
}

TEST(Record, ValueOfTheWrongTypeReadsAsMissing) {
    Record r(nlohmann::json::parse(R"({"muteSounds": "yes", "bestTime": true, "locale": 5, "Missions": [1]})"));
    EXPECT_FALSE(r.getBool("muteSounds"));
    EXPECT_FALSE(r.getNumber("bestTime"));
    EXPECT_FALSE(r.getText("locale"));
    EXPECT_FALSE(r.getRecord("Missions"));
    EXPECT_FALSE(r.getNumber("absent"));
    EXPECT_TRUE(Record(nlohmann::json::array()).empty());
}

TEST(Record, NonFiniteNumbersSurviveTheRoundTrip) {
    TempFolder folder;
    LocalStore store(folder.path());
    Record r;
    r.setNumber("nan", std::nan(""));
    r.setNumber("inf", HUGE_VAL);
    ASSERT_TRUE(store.write("n", r));
    const Record back = store.read("n");
    EXPECT_TRUE(std::isnan(*back.getNumber("nan")));
    EXPECT_EQ(*back.getNumber("inf"), HUGE_VAL);
}

TEST(Record, CopiesAreApartAndAMovedFromRecordReadsAsEmpty) {
    Record original;
    original.setText("locale", "en");
    Record copy = original;
    copy.setText("locale", "ru");
    EXPECT_EQ(original.getText("locale"), "en");
    Record moved = std::move(original);
    EXPECT_EQ(moved.getText("locale"), "en");
    EXPECT_TRUE(original.empty());  // NOLINT: reading a moved-from record is defined
    original.setBool("muteSounds", true);
    EXPECT_EQ(original.getBool("muteSounds"), true);
    EXPECT_EQ(original.json().dump(), R"({"muteSounds":true})");
}
