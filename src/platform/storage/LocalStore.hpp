#pragma once

#include "platform/storage/Record.hpp"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class FolderLock;

// One JSON file per record name in the user's data folder. A write replaces the file atomically
// (a temporary file of its own, fsync, rename, fsync of the folder), so a crash leaves the old or
// the new record, never a torn one. A file that cannot be read (not JSON, not an object, too
// large, nested too deep, not a plain file) is renamed aside, never deleted, with one log line,
// and reads as an empty record.
//
// Only one running copy of the program writes a folder: the first to use it holds its lock, and
// another copy says so once and saves nothing, so it never overwrites the first one's records.
class LocalStore {
public:
    // Records are small; anything past these is damage or malice, and is refused when read and
    // never written, so a saved record can always be read back.
    static constexpr std::size_t MAX_RECORD_BYTES = 1u << 20;
    static constexpr int MAX_RECORD_DEPTH = 32;

    explicit LocalStore(std::filesystem::path folder);
    ~LocalStore();
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    // The process-wide store, set up by the program (or a test) before the first record is read.
    static LocalStore& current();
    static void setCurrent(std::filesystem::path folder);

    // The record a file's text holds, or none with the reason it cannot be read.
    static std::optional<Record> parse(const std::string& text, std::string& reason);

    Record read(const std::string& name) const;
    // Returns false (and logs why) when the record could not be written; the old one then stays.
    bool write(const std::string& name, const Record& record) const;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path fileOf(const std::string& name) const;

private:
    // Takes the folder's lock on first use of an existing folder; false once another copy holds it.
    bool mayWrite() const;
    void setAside(const std::string& name, const std::string& reason) const;

    std::filesystem::path folder_;
    mutable std::shared_ptr<FolderLock> lock_;
    mutable bool lockedOut_ = false;
};

}  // namespace platform
