#include "platform/files/AppFiles.hpp"

#include "platform/core/Runtime.hpp"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace platform {

namespace {
std::unique_ptr<AppFiles>& currentFiles() {
    static std::unique_ptr<AppFiles> instance;
    return instance;
}
}  // namespace

AppFiles::AppFiles(std::filesystem::path root) : root_(std::filesystem::absolute(std::move(root)).lexically_normal()) {}

AppFiles& AppFiles::current() {
    if (!currentFiles()) currentFiles() = std::make_unique<AppFiles>("assets");
    return *currentFiles();
}

void AppFiles::setCurrent(std::filesystem::path root) { currentFiles() = std::make_unique<AppFiles>(std::move(root)); }

std::optional<std::filesystem::path> AppFiles::resolve(const std::string& path, std::string* error) const {
    std::filesystem::path relative(path);
    relative = relative.relative_path().lexically_normal();  // "/textures/x" is under the root too
    const bool escapes = !relative.empty() && (*relative.begin() == "..");
    if (path.empty() || escapes || path.find('\0') != std::string::npos) {
        if (error) *error = "Path \"" + path + "\" is outside the application files";
        return std::nullopt;
    }
    return root_ / relative;
}

FileBytes AppFiles::readBytesNow(const std::string& path) const {
    FileBytes result;
    auto file = resolve(path, &result.error);
    if (!file) return result;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        result.error = "Cannot open \"" + path + "\": " + std::strerror(errno);
        return result;
    }
    result.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        result.bytes.clear();
        result.error = "Cannot read \"" + path + "\": " + std::strerror(errno);
        return result;
    }
    result.ok = true;
    return result;
}

FileText AppFiles::readTextNow(const std::string& path) const {
    FileBytes bytes = readBytesNow(path);
    FileText result;
    result.ok = bytes.ok;
    result.error = std::move(bytes.error);
    result.text.assign(bytes.bytes.begin(), bytes.bytes.end());
    return result;
}

void AppFiles::readText(const std::string& path, std::function<void(const FileText&)> done) const {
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
        SDL_free(base);
        return folder;
    }
    std::error_code error;
    return std::filesystem::absolute(argv0, error).parent_path();
}

std::optional<std::filesystem::path> findAssetsRoot(const std::string& given,
                                                    const std::filesystem::path& programFolder) {
    if (!given.empty()) return std::filesystem::path(given);
    std::error_code error;
    for (const auto& candidate : {programFolder / "assets", programFolder / ".." / "share" / "waxmoor",
                                  std::filesystem::path("assets")})
        if (std::filesystem::is_directory(candidate, error)) return candidate.lexically_normal();
    return std::nullopt;
}

}  // namespace platform
