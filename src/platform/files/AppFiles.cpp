/*
 * Reads files below a root folder, by paths relative to it, and helps to find that folder. Every
 * read passes resolve, which refuses paths whose text leads out of the root, and then readWhole; a
 * refused or failed read comes back as ok = false with a reason. The callback versions read at
 * once and delay only the callback. One current instance serves the program, made with "assets"
 * unless setCurrent came first.
 */
#include "platform/files/AppFiles.hpp"

#include "platform/core/Runtime.hpp"

#include <SDL.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>

namespace platform {

namespace {
std::unique_ptr<AppFiles>& currentFiles() {
    static std::unique_ptr<AppFiles> instance;
    return instance;
}
}  // namespace

// Made absolute here, so a later change of the working directory does not move the root.
AppFiles::AppFiles(std::filesystem::path root) : root_(std::filesystem::absolute(std::move(root)).lexically_normal()) {}

AppFiles& AppFiles::current() {
    if (!currentFiles()) currentFiles() = std::make_unique<AppFiles>("assets");
    return *currentFiles();
}

// Destroys the earlier instance, so references taken from current() before this must not be used
// again.
void AppFiles::setCurrent(std::filesystem::path root) { currentFiles() = std::make_unique<AppFiles>(std::move(root)); }

std::optional<std::filesystem::path> AppFiles::resolve(const std::string& path, std::string* error) const {
    std::filesystem::path relative(path);
    // Normalising by text alone folds "a/../b" to "b" and "a/../../b" to "../b", so looking at the
    // first part is enough to find a leading "..".
    relative = relative.relative_path().lexically_normal();  // "/textures/x" is under the root too
    const bool escapes = !relative.empty() && (*relative.begin() == "..");
    if (path.empty() || escapes || path.find('\0') != std::string::npos) {
        if (error) *error = "Path \"" + path + "\" is outside the application files";
        return std::nullopt;
    }
    return root_ / relative;
}

namespace {

// The whole file into `into` (a byte vector or a text) in as few reads as its size takes, rather
// than a character at a time; false with the platform's reason in `error` when it cannot be read.
template <class Bytes>
bool readWhole(const std::filesystem::path& file, const std::string& path, Bytes& into, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "Cannot open \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    // The size is only a first guess: the reads go on to the end of the file whatever it said.
    constexpr std::size_t FALLBACK_STEP = 64 * 1024;
    std::error_code unknown;
    const std::uintmax_t size = std::filesystem::file_size(file, unknown);
    // One byte more than the size lets the first read meet the end: a 10-byte file asks for 11,
    // gets 10 and the loop stops.
    const std::size_t step = unknown ? FALLBACK_STEP : std::size_t(size) + 1;
    std::size_t filled = 0;
    while (in) {
        into.resize(filled + step);
        in.read(reinterpret_cast<char*>(into.data()) + filled, std::streamsize(step));
        filled += std::size_t(in.gcount());
    }
    // Cuts off the unused room left by the last read.
    into.resize(filled);
    if (in.bad()) {
        into.clear();
        error = "Cannot read \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

FileBytes AppFiles::readBytesNow(const std::string& path) const {
    FileBytes result;
    const auto file = resolve(path, &result.error);
    result.ok = file && readWhole(*file, path, result.bytes, result.error);
    return result;
}

FileText AppFiles::readTextNow(const std::string& path) const {
    FileText result;
    const auto file = resolve(path, &result.error);
    result.ok = file && readWhole(*file, path, result.text, result.error);
    return result;
}

void AppFiles::readText(const std::string& path, std::function<void(const FileText&)> done) const {
    // The shared result spares copies of the text when the callback is copied; done runs for
    // failures too.
    auto result = std::make_shared<FileText>(readTextNow(path));
    Runtime::current().callNextFrame([result, done = std::move(done)] { done(*result); });
}

void AppFiles::readBytes(const std::string& path, std::function<void(const FileBytes&)> done) const {
    auto result = std::make_shared<FileBytes>(readBytesNow(path));
    Runtime::current().callNextFrame([result, done = std::move(done)] { done(*result); });
}

std::filesystem::path executableFolder(const std::string& argv0) {
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path folder(base);
        // SDL allocates the string for the caller, who must free it; the path has its own copy by
        // now.
        SDL_free(base);
        return folder;
    }
    std::error_code error;
    return std::filesystem::absolute(argv0, error).parent_path();
}

std::optional<std::filesystem::path> findAssetsRoot(const std::string& given,
                                                    const std::filesystem::path& programFolder) {
    // A given folder is taken unchecked; otherwise the first candidate that is a folder wins, and
    // the error code makes a failed check count as no instead of throwing.
    if (!given.empty()) return std::filesystem::path(given);
    std::error_code error;
    for (const auto& candidate : {programFolder / "assets", programFolder / ".." / "share" / "waxmoor",
                                  std::filesystem::path("assets")})
        if (std::filesystem::is_directory(candidate, error)) return candidate.lexically_normal();
    return std::nullopt;
}

}  // namespace platform
