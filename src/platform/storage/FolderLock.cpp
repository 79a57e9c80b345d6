#include "platform/storage/FolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

namespace platform {

namespace {

// The locks this process holds, by folder, so that a second handle shares the first one's. Never
// destroyed: a store held by a static may let go of its lock after other statics are gone.
std::map<std::filesystem::path, std::weak_ptr<FolderLock>>& heldLocks() {
    static auto* locks = new std::map<std::filesystem::path, std::weak_ptr<FolderLock>>();
    return *locks;
}

std::string holderOf(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    const std::string pid = n > 0 ? std::string(text, std::size_t(n)) : "";
    return pid.empty() ? "another process" : "process " + pid.substr(0, pid.find_first_not_of("0123456789"));
}

}  // namespace

FolderLock::Attempt FolderLock::acquire(const std::filesystem::path& folder) {
    std::error_code ignored;
    const auto key = std::filesystem::weakly_canonical(folder, ignored);
    if (auto held = heldLocks()[key].lock()) return {held, false, {}};

    const auto file = folder / FILE_NAME;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return {nullptr, false, "cannot open " + file.string() + ": " + std::strerror(errno)};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        Attempt failed{nullptr, errno == EWOULDBLOCK, ""};
        failed.error = failed.heldElsewhere ? holderOf(fd) + " holds " + file.string()
                                            : "cannot lock " + file.string() + ": " + std::strerror(errno);
        ::close(fd);
        return failed;
    }
    // Who holds it, for the message another copy gives; the lock works without it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    std::shared_ptr<FolderLock> lock(new FolderLock(key, fd));
    heldLocks()[key] = lock;
    return {lock, false, {}};
}

FolderLock::~FolderLock() {
    ::close(fd_);  // releases the lock
    auto& locks = heldLocks();
    if (auto found = locks.find(folder_); found != locks.end() && found->second.expired()) locks.erase(found);
}

}  // namespace platform
