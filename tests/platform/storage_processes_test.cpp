// Stored records under several processes: writers side by side, a second copy of the game on the
// same folder, and saves cut off by SIGKILL at random moments.
#include "platform/core/Log.hpp"
#include "platform/storage/LocalStore.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

using namespace platform;
namespace fs = std::filesystem;
using waxmoor_test::TempFolder;

namespace {

// A record whose every part tells which save made it, so a mixture of two saves shows.
Record saveNumber(int writer, int save) {
    Record r;
    r.setNumber("writer", writer);
    r.setNumber("save", save);
    r.setText("pad", std::string(8192 + std::size_t(save % 7) * 512, char('a' + (writer * 31 + save) % 26)));
    return r;
}

bool isWhole(const Record& r) {
    const auto writer = r.getNumber("writer"), save = r.getNumber("save");
    const auto pad = r.getText("pad");
    return writer && save && pad && *pad == *saveNumber(int(*writer), int(*save)).getText("pad");
}

int exitStatus(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool nothingSetAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return false;
    return true;
}

}  // namespace

TEST(StoredRecordProcesses, TwoWritersSideBySideNeverTearARecordNorFailASave) {
    TempFolder folder;
    LocalStore store(folder.path());
    ASSERT_TRUE(store.write("Waxmoor", saveNumber(0, 0)));
    constexpr int SAVES = 300;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        // Children of the lock holder share its lock: two writers of one folder.
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            int failed = 0;
            for (int save = 1; save <= SAVES; ++save) failed += store.write("Waxmoor", saveNumber(w + 1, save)) ? 0 : 1;
            ::_exit(failed > 255 ? 255 : failed);
        }
    }
    int failedSaves[2] = {-1, -1};
    int torn = 0, reads = 0;
    while (failedSaves[0] < 0 || failedSaves[1] < 0) {
        for (int w = 0; w < 2; ++w) {
            int status = 0;
            if (failedSaves[w] < 0 && ::waitpid(writers[w], &status, WNOHANG) == writers[w])
                failedSaves[w] = WIFEXITED(status) ? WEXITSTATUS(status) : 1000;
        }
        ++reads;
        if (!isWhole(store.read("Waxmoor"))) ++torn;
    }
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(failedSaves[0], 0) << "failed saves of the first writer";
    EXPECT_EQ(failedSaves[1], 0) << "failed saves of the second writer";
    EXPECT_TRUE(nothingSetAside(folder.path()));
    const Record last = store.read("Waxmoor");
    EXPECT_TRUE(isWhole(last));
    EXPECT_EQ(last.getNumber("save"), SAVES);
}

TEST(StoredRecordProcesses, ASecondCopyOnTheSameFolderSaysSoAndNeverWrites) {
    TempFolder folder;
    int ready[2], finish[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(finish), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // The first copy: saves, then keeps running until told to stop.
        LocalStore store(folder.path());
        const bool saved = store.write("Waxmoor", saveNumber(1, 1));
        (void)!::write(ready[1], "x", 1);
        char done = 0;
        (void)!::read(finish[0], &done, 1);
        ::_exit(saved ? 0 : 1);
    }
    char started = 0;
    ASSERT_EQ(::read(ready[0], &started, 1), 1);

    LocalStore second(folder.path());
    LogCapture log;
    EXPECT_TRUE(isWhole(second.read("Waxmoor")));
    EXPECT_TRUE(log.contains("Another copy of the game is using the data folder " + folder.path().string() +
                             " (process " + std::to_string(first) + " holds"))
        << log.text();
    EXPECT_FALSE(second.write("Waxmoor", saveNumber(2, 2)));
    EXPECT_FALSE(second.write("Waxmoor", saveNumber(2, 3)));
    EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 3) << "said once, then once per refused save:\n"
                                                                          << log.text();
    (void)!::write(finish[1], "x", 1);
    EXPECT_EQ(exitStatus(first), 0);
    EXPECT_EQ(LocalStore(folder.path()).read("Waxmoor").getNumber("writer"), 1) << "the first copy's record stands";
}

// A saving process killed at random moments: the record is always whole, and it is the last save
// the process finished or the one it was making.
TEST(StoredRecordProcesses, SavesKilledAtRandomMomentsLeaveTheOldOrTheNewRecord) {
    TempFolder folder;
    LocalStore store(folder.path());
    ASSERT_TRUE(store.write("Waxmoor", saveNumber(1, 0)));
    std::mt19937 random(20240611);
    int lastDone = 0, newer = 0;
    constexpr int KILLS = 120;
    for (int kill = 0; kill < KILLS; ++kill) {
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            ::close(progress[0]);
            for (int save = lastDone + 1;; ++save) {
                if (!store.write("Waxmoor", saveNumber(1, save))) ::_exit(1);
                (void)!::write(progress[1], &save, sizeof save);
            }
        }
        ::close(progress[1]);
        // Let a random number of saves finish, then kill at a random point of the next one.
        const int finished = std::uniform_int_distribution<int>(0, 3)(random);
        for (int i = 0; i < finished; ++i) ASSERT_EQ(::read(progress[0], &lastDone, sizeof lastDone), ssize_t(sizeof lastDone));
        volatile int spin = std::uniform_int_distribution<int>(0, 200000)(random);
        while (spin > 0) spin = spin - 1;
        ::kill(saver, SIGKILL);
        ASSERT_EQ(exitStatus(saver), 128 + SIGKILL);
        // A save reported just before the kill may not have been read from the pipe yet.
        for (int reported = 0; ::read(progress[0], &reported, sizeof reported) == ssize_t(sizeof reported);) lastDone = reported;
        ::close(progress[0]);

        const Record found = store.read("Waxmoor");
        ASSERT_TRUE(isWhole(found)) << "after kill " << kill << ": " << found.json().dump().substr(0, 200);
        const int save = int(*found.getNumber("save"));
        ASSERT_TRUE(save == lastDone || save == lastDone + 1) << "after kill " << kill << ": save " << save
                                                               << ", last finished " << lastDone;
        if (save == lastDone + 1) ++newer;
        lastDone = save;
    }
    EXPECT_TRUE(nothingSetAside(folder.path()));
    // Kills landed inside saves, not only between them.
    RecordProperty("killsAfterTheRename", newer);
}
