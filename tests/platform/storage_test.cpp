/*
 * Takes a Record through a LocalStore and back, often with a second store on the same folder doing
 * the reading, and compares the two as values. Damage is made behind the store's back, by putting
 * something at the path fileOf gives, and the captured log then shows how the store reported it. A
 * capture has to exist before the call whose lines it is to catch. The last two tests go below the
 * store, to the file helpers and the form of temporary names. Tests that touch the disk each work
 * in a TempFolder of their own, so they share no files.
 */
#include "platform/core/Log.hpp"
#include "platform/storage/DurableFiles.hpp"
#include "platform/storage/LocalStore.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace platform;
namespace fs = std::filesystem;

namespace {
using waxmoor_test::TempFolder;

// The stream closes on return, so the text has been handed to the file before a store looks at it.
// An existing file is emptied first, and binary mode keeps the bytes as given.
void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// Holds one entry of each kind: boolean, number, text and nested record. Each call builds a fresh
// one, so a test can change its copy and still compare with sample().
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
    // A second store reads the record, so the values have to come from the file and not from
    // anything the first store holds.
    const Record back = LocalStore(folder.path() / "sub").read("Waxmoor");
    EXPECT_EQ(back, sample());
    EXPECT_EQ(back.getRecord("Missions")->getNumber("mission1"), 13);
}

TEST(LocalStore, CrashBetweenTemporaryFileAndRenameKeepsTheOldRecord) {
    TempFolder folder;
    ASSERT_TRUE(LocalStore(folder.path()).write("Waxmoor", sample()));
    // What a crash mid-write leaves behind: a torn temporary file beside the record.
    auto temporary = LocalStore(folder.path()).fileOf("Waxmoor");
    // The suffix has the shape isTemporaryName accepts: .tmp- with characters after it. The store
    // under test is built after this file is in place, because the tidying is expected of the next
    // run.
    temporary += ".tmp-a1B2c3";
    writeFile(temporary, "{\"bestTime\": 1");
    LocalStore store(folder.path());
    EXPECT_EQ(store.read("Waxmoor"), sample());
    EXPECT_FALSE(fs::exists(temporary)) << "the next run tidies what a crash left";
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
    // The bad file is moved and not copied, so the record's place is free again. The next damaged
    // file put there gets the following number, .corrupt-2.
    EXPECT_FALSE(fs::exists(store.fileOf("Waxmoor")));
    // A second corrupt file does not overwrite the first one kept aside.
    writeFile(store.fileOf("Waxmoor"), "[1, 2]");
    // This text is valid JSON, but a list; it is set aside just like text that does not parse.
    EXPECT_TRUE(store.read("Waxmoor").empty());
    auto second = store.fileOf("Waxmoor");
    second += ".corrupt-2";
    EXPECT_TRUE(fs::exists(second));
}

TEST(LocalStore, RecordNamesStayInsideTheFolder) {
    TempFolder folder;
    LocalStore store(folder.path());
    // A parent equal to the folder means neither the separators nor the .. steps of the name took
    // effect. The empty name must give a file too: had the folder itself come back, its parent
    // would be one level up.
    EXPECT_EQ(store.fileOf("../../etc/passwd").parent_path(), folder.path());
    EXPECT_EQ(store.fileOf("").parent_path(), folder.path());
}

TEST(Record, ValueOfTheWrongTypeReadsAsMissingWithOneLineEach) {
    Record r(nlohmann::json::parse(R"({"muteSounds": "yes", "bestTime": true, "locale": 5, "Missions": [1]})"));
    LogCapture log;
    EXPECT_FALSE(r.getBool("muteSounds"));
    EXPECT_FALSE(r.getNumber("bestTime"));
    EXPECT_FALSE(r.getText("locale"));
    EXPECT_FALSE(r.getRecord("Missions"));
    // The whole log is compared, which fixes wording, order and count: one line for each getter
    // call above, naming the kind found and the kind wanted.
    EXPECT_EQ(log.text(),
              "Stored entry \"muteSounds\" holds a text where a boolean was expected; it reads as missing\n"
              "Stored entry \"bestTime\" holds a boolean where a number was expected; it reads as missing\n"
              "Stored entry \"locale\" holds a number where a text was expected; it reads as missing\n"
              "Stored entry \"Missions\" holds a list where a record was expected; it reads as missing\n");
    EXPECT_FALSE(r.getNumber("absent"));
    // A list makes an empty Record without a log line, so the count below stays at the four lines
    // of the getters.
    EXPECT_TRUE(Record(nlohmann::json::array()).empty());
    EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 4) << "a missing entry is no fault";
}

TEST(Record, NonFiniteNumbersSurviveTheRoundTrip) {
    TempFolder folder;
    LocalStore store(folder.path());
    Record r;
    r.setNumber("nan", std::nan(""));
    r.setNumber("inf", HUGE_VAL);
    // JSON has no literal for NaN or infinity, and nlohmann::json dumps both as null, so the
    // record must carry them through the file in some other form.
    ASSERT_TRUE(store.write("n", r));
    const Record back = store.read("n");
    // NaN is unequal even to itself, so an equality check would fail here on a correct result.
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
    // The move must leave a record that is empty and can be filled again: the dump at the end
    // holds the new entry alone, with no trace of the old locale.
    EXPECT_TRUE(original.empty());  // NOLINT: reading a moved-from record is defined
    original.setBool("muteSounds", true);
    EXPECT_EQ(original.getBool("muteSounds"), true);
    EXPECT_EQ(original.json().dump(), R"({"muteSounds":true})");
}

namespace {

// Lists inside lists around the inner text: nested(2) gives [[1]]. It is built as text, two bytes
// a level, so even 200000 levels need no recursion here.
std::string nested(int depth, const std::string& inner = "1") {
    return std::string(std::size_t(depth), '[') + inner + std::string(std::size_t(depth), ']');
}

std::size_t lineCount(const std::string& text) { return std::size_t(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

// Every kind of damaged file in the record's place: read as empty, kept aside with one line saying
// why, and the next write stores a whole record again.
struct DamagedFile {
    // Becomes part of the test's name, where GoogleTest accepts letters, digits and underscores,
    // so it has no spaces or hyphens.
    const char* what;
    // Puts the damage at the given path, where nothing exists yet. It is a function and not a text
    // because two of the cases are no plain file: a folder and a FIFO.
    std::function<void(const fs::path&)> make;
    // How the reason in the log's parentheses begins; the check leaves open what follows it.
    const char* reason;
};

class LocalStoreDamage : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(LocalStoreDamage, IsSetAsideWithOneLineAndTheNextWriteIsWhole) {
    TempFolder folder;
    LocalStore store(folder.path());
    const auto file = store.fileOf("Waxmoor");
    GetParam().make(file);
    LogCapture log;
    EXPECT_TRUE(store.read("Waxmoor").empty());
    EXPECT_EQ(lineCount(log.text()), 1u) << log.text();
    EXPECT_TRUE(log.contains("could not be read (" + std::string(GetParam().reason))) << log.text();
    auto aside = file;
    aside += ".corrupt-1";
    // symlink_status looks at the entry itself, whatever its kind, so a folder or a FIFO counts as
    // kept just as a plain file does.
    EXPECT_TRUE(fs::exists(fs::symlink_status(aside))) << "kept, never deleted";
    ASSERT_TRUE(store.write("Waxmoor", sample()));
    EXPECT_EQ(LocalStore(folder.path()).read("Waxmoor"), sample());
}

// The huge case adds 9 bytes before the padding and 2 after it, so 1048576 + 11 gives the 1048587
// in its message. The expected texts spell out both limits, so changing a limit of the store means
// changing them here. In deepUnusedKey the nesting sits under a key no getter asks for, and still
// condemns the whole file.
INSTANTIATE_TEST_SUITE_P(
    Files, LocalStoreDamage,
    ::testing::Values(
        DamagedFile{"garbage", [](const fs::path& f) { writeFile(f, "\x01\xff garbage"); }, "it is not JSON"},
        DamagedFile{"list", [](const fs::path& f) { writeFile(f, "[1, 2]"); }, "it holds no JSON object"},
        // Copying or writing this would overflow the stack.
        DamagedFile{"deep", [](const fs::path& f) { writeFile(f, "{\"Missions\": " + nested(200000) + "}"); },
                    "it is nested deeper than 32 levels"},
        DamagedFile{"deepUnusedKey", [](const fs::path& f) { writeFile(f, "{\"x\": " + nested(100000) + ", \"bestTime\": 5}"); },
                    "it is nested deeper than 32 levels"},
        DamagedFile{"huge",
                    [](const fs::path& f) { writeFile(f, "{\"pad\": \"" + std::string(LocalStore::MAX_RECORD_BYTES, 'x') + "\"}"); },
                    "it is 1048587 bytes, more than the 1048576 a record may hold"},
        DamagedFile{"folder", [](const fs::path& f) { fs::create_directory(f); }, "it is not a plain file"},
        // Opening a FIFO for reading waits for a writer that never comes.
        DamagedFile{"fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "it is not a plain file"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(LocalStore, NestingWithinTheLimitIsKept) {
    TempFolder folder;
    LocalStore store(folder.path());
    // The object is one level and the lists inside it MAX_RECORD_DEPTH - 1, so the file reaches
    // the limit without passing it.
    writeFile(store.fileOf("Waxmoor"), "{\"x\": " + nested(LocalStore::MAX_RECORD_DEPTH - 1) + "}");
    EXPECT_EQ(store.read("Waxmoor").json()["x"], nlohmann::json::parse(nested(LocalStore::MAX_RECORD_DEPTH - 1)));
}

TEST(LocalStore, ASaveNeverGrowsWhatItRead) {
    TempFolder folder;
    LocalStore store(folder.path());
    // Nesting within the limit, many times over: written back indented it grew with the square of
    // its depth on every save.
    std::string text = "{\"bestTime\": 5";
    for (int i = 0; i < 200; ++i) text += ", \"k" + std::to_string(i) + "\": " + nested(30);
    text += "}";
    writeFile(store.fileOf("Waxmoor"), text);
    for (int save = 0; save < 3; ++save) {
        Record record = store.read("Waxmoor");
        // Each round must read what the round before it wrote: bestTime goes 5, 6, 7 and ends at
        // 8. The size is held against the first text each time, so slow growth over several saves
        // would show as well.
        ASSERT_EQ(record.getNumber("bestTime"), 5 + save);
        record.setNumber("bestTime", 6 + save);
        ASSERT_TRUE(store.write("Waxmoor", record));
        EXPECT_LE(fs::file_size(store.fileOf("Waxmoor")), text.size()) << "after save " << save;
    }
}

TEST(LocalStore, ARecordTooLargeToReadBackIsNotWrittenAndTheStoredOneStays) {
    TempFolder folder;
    LocalStore store(folder.path());
    ASSERT_TRUE(store.write("Waxmoor", sample()));
    Record huge = sample();
    // The padding alone fills the limit, so the entries and punctuation around it push the record
    // over. Reading sets aside a file of that size, so the write has to refuse it before the
    // stored record is replaced.
    huge.setText("pad", std::string(LocalStore::MAX_RECORD_BYTES, 'x'));
    LogCapture log;
    EXPECT_FALSE(store.write("Waxmoor", huge));
    EXPECT_TRUE(log.contains("Stored record \"Waxmoor\" not saved: it is")) << log.text();
    EXPECT_EQ(store.read("Waxmoor"), sample());
}

TEST(LocalStore, ANewDataFolderIsMadeWithEveryFolderAboveIt) {
    TempFolder folder;
    LocalStore store(folder.path() / "a" / "b" / "c");
    ASSERT_TRUE(store.write("Waxmoor", sample()));
    EXPECT_EQ(store.read("Waxmoor"), sample());
}

TEST(LocalStore, AFileInThePlaceOfTheDataFolderFailsTheWriteWithTheReason) {
    TempFolder folder;
    writeFile(folder.path() / "data", "not a folder");
    LocalStore store(folder.path() / "data" / "inner");
    LogCapture log;
    EXPECT_FALSE(store.write("Waxmoor", sample()));
    // The message names data, the file that blocks the way, and not the inner folder that was
    // asked for.
    EXPECT_TRUE(log.contains("Could not write stored record \"Waxmoor\": " + (folder.path() / "data").string() +
                             " is not a folder"))
        << log.text();
}

TEST(DurableFiles, FailuresCarryTheSystemsReason) {
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(syncFolder(folder.path() / "missing", error));
    // The ending is the system's own text for ENOENT, which is what carrying the system's reason
    // means here.
    EXPECT_EQ(error, "cannot open the folder " + (folder.path() / "missing").string() + ": No such file or directory");
    EXPECT_FALSE(replaceFileDurably(folder.path() / "missing" / "x.json", "{}", error));
    EXPECT_NE(error.find("cannot make a temporary file beside"), std::string::npos) << error;
    EXPECT_TRUE(replaceFileDurably(folder.path() / "x.json", "{}", error)) << error;
    // One entry means x.json alone: the successful call left no temporary file, and the failed
    // ones did not create the missing folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
        << "no temporary file is left";
}

// The marker needs characters after it, so a bare .tmp- is refused. Files set aside as corrupt
// must not match either, since they are to be kept.
TEST(DurableFiles, TemporaryNamesAreRecognised) {
    EXPECT_TRUE(isTemporaryName("Waxmoor.json.tmp-Ab3dE9"));
    EXPECT_FALSE(isTemporaryName("Waxmoor.json"));
    EXPECT_FALSE(isTemporaryName("Waxmoor.json.tmp-"));
    EXPECT_FALSE(isTemporaryName("Waxmoor.json.corrupt-1"));
}
