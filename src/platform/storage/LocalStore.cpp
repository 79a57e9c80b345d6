#include "platform/storage/LocalStore.hpp"

#include "platform/core/Log.hpp"
#include "platform/trace/Trace.hpp"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace platform {

namespace {

// Record names come from code, but keep them to one plain file name all the same.
std::string safeFileStem(const std::string& name) {
    std::string stem;
    for (unsigned char c : name) stem += (std::isalnum(c) || c == '-' || c == '_' || c == '.') ? char(c) : '_';
    if (stem.empty() || stem.front() == '.') stem.insert(0, "_");
    return stem;
}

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

void fsyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::filesystem::path asideName(const std::filesystem::path& file) {
    for (int i = 1;; ++i) {
        auto candidate = file;
        candidate += ".corrupt-" + std::to_string(i);
        if (!std::filesystem::exists(candidate)) return candidate;
    }
}

}  // namespace

LocalStore::LocalStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

namespace {
std::unique_ptr<LocalStore>& currentStore() {
    static std::unique_ptr<LocalStore> instance;
    return instance;
}
}  // namespace

LocalStore& LocalStore::current() {
    if (!currentStore()) currentStore() = std::make_unique<LocalStore>("data");
    return *currentStore();
}

void LocalStore::setCurrent(std::filesystem::path folder) {
    currentStore() = std::make_unique<LocalStore>(std::move(folder));
}

std::filesystem::path LocalStore::fileOf(const std::string& name) const {
    return folder_ / (safeFileStem(name) + ".json");
}

Record LocalStore::read(const std::string& name) const {
    const auto file = fileOf(name);
    std::ifstream in(file, std::ios::binary);
    if (!in) return Record();
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        std::error_code error;
        const auto aside = asideName(file);
        std::filesystem::rename(file, aside, error);
        logError("Stored record \"" + name + "\" could not be read; kept as " + aside.string() +
                 (error ? " (could not move it: " + error.message() + ")" : "") + " and starting empty");
        return Record();
    }
    return Record(std::move(parsed));
}

bool LocalStore::write(const std::string& name, const Record& record) const {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    const auto file = fileOf(name);
    auto temporary = file;
    temporary += ".tmp";
    const std::string text = record.json().dump(2);

    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        logError("Could not write stored record \"" + name + "\": " + std::strerror(errno));
        return false;
    }
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temporary.c_str());
        logError("Could not write stored record \"" + name + "\": " + std::strerror(savedErrno));
        return false;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        logError("Could not replace stored record \"" + name + "\": " + std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    fsyncFolder(folder_);
    trace::emit("recordSaved", [&](TraceLine& line) { line.add("name", name); });
    return true;
}

}  // namespace platform
