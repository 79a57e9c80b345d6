#pragma once

#include <filesystem>
#include <string>

namespace platform {

// File operations that survive a crash or a power cut at any moment. Each returns false with the
// reason in `error` (the system's message) when it could not be done.

// Makes `folder` and any missing folders above it, each fsynced in its parent, so that a new data
// folder does not vanish with the first record written into it.
bool makeDurableFolder(const std::filesystem::path& folder, std::string& error);

// fsyncs a folder, so that the names just created or renamed in it are on disk.
bool syncFolder(const std::filesystem::path& folder, std::string& error);

// Writes `text` to a temporary file of this write alone beside `file` ("NAME.tmp-XXXXXX"), fsyncs
// it, renames it over `file` and fsyncs the folder: a reader sees the old or the new text, never
// a mixture, even with several writers.
bool replaceFileDurably(const std::filesystem::path& file, const std::string& text, std::string& error);

// True for the names `replaceFileDurably` gives its temporary files, which a crash may leave.
bool isTemporaryName(const std::string& fileName);

}  // namespace platform
