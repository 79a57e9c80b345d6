/*
 * Makes folders and replaces files so that the result is on disk before success is reported.
 * Contents are fsynced first, then the folder that holds the name, since a new or renamed entry
 * belongs to its folder. Failures travel through `errno` into the caller's `error` text, so
 * cleanup calls must not disturb it.
 */
#include "platform/storage/DurableFiles.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {

namespace {

constexpr const char* TEMPORARY_MARK = ".tmp-";

// Reads `errno`, so it has to follow the failed call with that value still intact.
bool fail(std::string& error, const std::string& what) {
    error = what + ": " + std::strerror(errno);
    return false;
}

// A write may take only part of the text, so each pass goes on from `done`; one interrupted by a
// signal is tried again.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::filesystem::path parentOf(const std::filesystem::path& path) {
    const auto parent = path.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

}  // namespace

bool syncFolder(const std::filesystem::path& folder, std::string& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fail(error, "cannot open the folder " + folder.string());
    const bool synced = ::fsync(fd) == 0;
    const int syncErrno = errno;
    ::close(fd);
    errno = syncErrno;
    return synced || fail(error, "cannot fsync the folder " + folder.string());
}

bool makeDurableFolder(const std::filesystem::path& folder, std::string& error) {
    // The missing folders, innermost first.
    std::vector<std::filesystem::path> missing;
    // For a/b/c with only a present, this collects a/b/c and then a/b. A relative path ends at the
    // empty path, an absolute one at the root, which is its own parent.
    for (auto at = folder.lexically_normal(); !at.empty(); at = at.parent_path()) {
        struct stat info {};
        if (::stat(at.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                error = at.string() + " is not a folder";
                return false;
            }
            break;
        }
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // EEXIST is accepted because another process may have made the folder since the `stat`;
        // its parent is synced all the same.
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) return fail(error, "cannot make the folder " + it->string());
        if (!syncFolder(parentOf(*it), error)) return false;
    }
    return true;
}

bool replaceFileDurably(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::string temporary = file.string() + TEMPORARY_MARK + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return fail(error, "cannot make a temporary file beside " + file.string());
    bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    int savedErrno = errno;
    // A failed close counts as a failed write, but an earlier error keeps its own `errno`.
    if (::close(fd) != 0 && written) {
        written = false;
        savedErrno = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        errno = savedErrno;
        return fail(error, "cannot write " + temporary);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        savedErrno = errno;
        ::unlink(temporary.c_str());
        errno = savedErrno;
        return fail(error, "cannot rename " + temporary + " to " + file.string());
    }
    // The new text is already in place here, so a failure now means only that the rename may not
    // be on disk.
    return syncFolder(parentOf(file), error);
}

bool isTemporaryName(const std::string& fileName) {
    const auto mark = fileName.rfind(TEMPORARY_MARK);
    // The mark must be followed by exactly six characters: "a.tmp-Ab12Cd" has 12, less the mark's
    // position 1 gives 11, which is 5 + 6.
    return mark != std::string::npos && fileName.size() - mark == std::strlen(TEMPORARY_MARK) + 6;
}

}  // namespace platform
