#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// Keeps one running copy of the program as the only writer of a data folder: an exclusive lock
// on the folder's ".lock" file, held while any handle of this process for that folder lives.
// Handles of one process share its lock; a child made by fork shares it too.
class FolderLock {
public:
    struct Attempt {
        std::shared_ptr<FolderLock> lock;  // none when not taken
        bool heldElsewhere = false;        // another process holds it
        std::string error;                 // why not, naming the holder when there is one
    };
    // The lock of `folder`, which must exist.
    static Attempt acquire(const std::filesystem::path& folder);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    static constexpr const char* FILE_NAME = ".lock";

private:
    FolderLock(std::filesystem::path folder, int fd) : folder_(std::move(folder)), fd_(fd) {}

    std::filesystem::path folder_;
    int fd_;
};

}  // namespace platform
