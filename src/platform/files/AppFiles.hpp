#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct FileText {
    bool ok = false;
    std::string text;
    std::string error;  // the platform's error text when not ok
};

struct FileBytes {
    bool ok = false;
    std::vector<unsigned char> bytes;
    std::string error;
};

// The files installed with the application, below one root folder. Paths are relative to the
// root whether or not they start with "/"; a path that would leave the root is refused.
class AppFiles {
public:
    explicit AppFiles(std::filesystem::path root);

    // The process-wide instance, set up by the program (or a test) before the first read.
    static AppFiles& current();
    static void setCurrent(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    // The file's place on disk, or none when the path leaves the root (the reason goes to `error`).
    std::optional<std::filesystem::path> resolve(const std::string& path, std::string* error = nullptr) const;

    // Complete on a later frame of the current runtime, never inside the call.
    void readText(const std::string& path, std::function<void(const FileText&)> done) const;
    void readBytes(const std::string& path, std::function<void(const FileBytes&)> done) const;

    // Immediate forms, for tools and the runtime's own start-up.
    FileText readTextNow(const std::string& path) const;
    FileBytes readBytesNow(const std::string& path) const;

private:
    std::filesystem::path root_;
};

// The folder of the running program, links followed; the folder of `argv0` when the system
// cannot tell.
std::filesystem::path executableFolder(const std::string& argv0);

// The application files of a program in `programFolder`: the given folder; else "assets" beside
// the program (a build tree); else "../share/waxmoor" from it (an installed game); else ./assets.
// None when nothing was given and none of those is a folder.
std::optional<std::filesystem::path> findAssetsRoot(const std::string& given,
                                                    const std::filesystem::path& programFolder);

}  // namespace platform
