#pragma once

#include "platform/storage/Record.hpp"

#include <filesystem>
#include <string>

namespace platform {

// One JSON file per record name in the user's data folder. A write replaces the file atomically
// (temporary file, fsync, rename, fsync of the folder), so a crash leaves the old or the new
// record, never a torn one. A file that cannot be parsed is renamed aside, never deleted, and
// reads as an empty record.
class LocalStore {
public:
    explicit LocalStore(std::filesystem::path folder);

    // The process-wide store, set up by the program (or a test) before the first record is read.
    static LocalStore& current();
    static void setCurrent(std::filesystem::path folder);

    Record read(const std::string& name) const;
    // Returns false (and logs why) when the record could not be written; the old one then stays.
    bool write(const std::string& name, const Record& record) const;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path fileOf(const std::string& name) const;

private:
    std::filesystem::path folder_;
};

}  // namespace platform
