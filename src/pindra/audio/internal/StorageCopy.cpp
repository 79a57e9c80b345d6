/*
 * Puts a sound's bytes on disk for code that needs a file path: the source id becomes a flat file
 * name, and the bytes are written only when no such file is found.
 */
#include "pindra/audio/internal/StorageCopy.hpp"

#include "pindra/utils/Log.hpp"
#include "platform/extensions/ApplicationStorage.hpp"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>

namespace pindra::internal {

namespace {

// Slashes become underscores and a leading dot gets one in front, so the result is never a
// subfolder path, "." or "..": "ui/click.mp3" gives "ui_click.mp3" and "../a" gives "_.._a".
std::string fileNameOf(const std::string& sourceId) {
    std::string name;
    // Unsigned, because isalnum is undefined for negative char values.
    for (unsigned char c : sourceId) name += (std::isalnum(c) || c == '-' || c == '_' || c == '.') ? char(c) : '_';
    if (name.empty() || name.front() == '.') name = "_" + name;
    return name;
}

std::string writeCopy(const std::filesystem::path& file, std::span<const unsigned char> bytes) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return error.message();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check, as buffered bytes may fail to reach the disk only at this flush.
    out.close();
    if (!out) {
        const std::string reason = std::strerror(errno);
        std::filesystem::remove(file, error);  // a torn copy would be used as it is next time
        return reason;
    }
    return {};
}

}  // namespace

std::string storageCopy(const std::string& sourceId, const AudioSource& source) {
    const std::filesystem::path file = platform::applicationStorageDirectory() / "sounds" / fileNameOf(sourceId);
    std::error_code error;
    const auto* bytes = std::get_if<SoundBytes>(&source);
    if (!std::filesystem::exists(file, error) && bytes != nullptr && *bytes) {
        const std::string failure = writeCopy(file, (*bytes)->bytes());
        if (!failure.empty()) Log::error("Cannot copy the sound {0} to {1}: {2}", sourceId, file.string(), failure);
    }
    return file.string();
}

}  // namespace pindra::internal
