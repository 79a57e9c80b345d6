#include "platform/storage/LocalStore.hpp"

#include "platform/core/Log.hpp"
#include "platform/storage/DurableFiles.hpp"
#include "platform/storage/FolderLock.hpp"
#include "platform/trace/Trace.hpp"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Record names come from code, but keep them to one plain file name all the same.
std::string safeFileStem(const std::string& name) {
    std::string stem;
    for (unsigned char c : name) stem += (std::isalnum(c) || c == '-' || c == '_' || c == '.') ? char(c) : '_';
    if (stem.empty() || stem.front() == '.') stem.insert(0, "_");
    return stem;
}

std::filesystem::path asideName(const std::filesystem::path& file) {
    for (int i = 1;; ++i) {
        auto candidate = file;
        candidate += ".corrupt-" + std::to_string(i);
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) return candidate;
    }
}

std::string tooLarge(std::size_t bytes) {
    return "it is " + std::to_string(bytes) + " bytes, more than the " + std::to_string(LocalStore::MAX_RECORD_BYTES) +
           " a record may hold";
}

enum class StoredText { Missing, Read, Unreadable };

// Reads the record's file whole. Only a plain file is read, and it is opened without blocking, so
// a FIFO or a device in its place cannot stall the program.
StoredText readFileText(const std::filesystem::path& file, std::string& text, std::string& reason) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return StoredText::Missing;
        reason = std::string("it cannot be opened: ") + std::strerror(errno);
        return StoredText::Unreadable;
    }
    struct stat info {};
    StoredText result = StoredText::Read;
    if (::fstat(fd, &info) != 0) {
        reason = std::string("it cannot be examined: ") + std::strerror(errno);
        result = StoredText::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        reason = "it is not a plain file";
        result = StoredText::Unreadable;
    } else if (std::size_t(info.st_size) > LocalStore::MAX_RECORD_BYTES) {
        reason = tooLarge(std::size_t(info.st_size));
        result = StoredText::Unreadable;
    } else {
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                reason = std::string("it cannot be read: ") + std::strerror(errno);
                result = StoredText::Unreadable;
                break;
            }
            if (n == 0) break;
            text.append(buffer, std::size_t(n));
            if (text.size() > LocalStore::MAX_RECORD_BYTES) {
                reason = tooLarge(text.size());  // it grew while being read
                result = StoredText::Unreadable;
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

void removeLeftTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (isTemporaryName(entry.path().filename().string())) std::filesystem::remove(entry.path(), error);
}

std::unique_ptr<LocalStore>& currentStore() {
    static std::unique_ptr<LocalStore> instance;
    return instance;
}

}  // namespace

LocalStore::LocalStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

// Depth is checked while parsing: copying or writing a record nested thousands deep would
// overflow the stack.
std::optional<Record> LocalStore::parse(const std::string& text, std::string& reason) {
    if (text.size() > MAX_RECORD_BYTES) {
        reason = tooLarge(text.size());
        return std::nullopt;
    }
    bool tooDeep = false;
    const nlohmann::json::parser_callback_t limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t event,
                                                                    nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= MAX_RECORD_DEPTH) tooDeep = true;
        return !tooDeep;
    };
    const auto parsed = nlohmann::json::parse(text, limitDepth, false);
    if (tooDeep) reason = "it is nested deeper than " + std::to_string(MAX_RECORD_DEPTH) + " levels";
    else if (parsed.is_discarded()) reason = "it is not JSON";
    else if (!parsed.is_object()) reason = "it holds no JSON object";
    else return Record(parsed);
    return std::nullopt;
}

LocalStore::~LocalStore() = default;

LocalStore& LocalStore::current() {
    if (!currentStore()) currentStore() = std::make_unique<LocalStore>("data");
    return *currentStore();
}

void LocalStore::setCurrent(std::filesystem::path folder) {
    currentStore().reset();  // lets go of the old folder's lock first
    currentStore() = std::make_unique<LocalStore>(std::move(folder));
}

std::filesystem::path LocalStore::fileOf(const std::string& name) const {
    return folder_ / (safeFileStem(name) + ".json");
}

bool LocalStore::mayWrite() const {
    if (lock_) return true;
    if (lockedOut_) return false;
    auto attempt = FolderLock::acquire(folder_);
    if (attempt.lock) {
        lock_ = std::move(attempt.lock);
        // Only the lock holder may tidy: another copy's write may be under way otherwise.
        removeLeftTemporaries(folder_);
        return true;
    }
    if (attempt.heldElsewhere) {
        lockedOut_ = true;
        logError("Another copy of the game is using the data folder " + folder_.string() + " (" + attempt.error +
                 "); this copy will not save");
        return false;
    }
    // No lock to be had (a read-only folder, say): the write itself fails and says why.
    return true;
}

void LocalStore::setAside(const std::string& name, const std::string& reason) const {
    const auto file = fileOf(name);
    const auto aside = asideName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    logError("Stored record \"" + name + "\" could not be read (" + reason + "); " +
             (error ? "could not move it aside to " + aside.string() + ": " + error.message()
                    : "kept as " + aside.string()) +
             "; starting empty");
}

Record LocalStore::read(const std::string& name) const {
    std::error_code error;
    // Taking the lock now lets a second copy say so when it starts, not at its first save.
    if (std::filesystem::is_directory(folder_, error)) mayWrite();
    std::string text, reason;
    switch (readFileText(fileOf(name), text, reason)) {
    case StoredText::Missing:
        return Record();
    case StoredText::Unreadable:
        setAside(name, reason);
        return Record();
    case StoredText::Read:
        break;
    }
    auto record = parse(text, reason);
    if (!record) {
        setAside(name, reason);
        return Record();
    }
    return std::move(*record);
}

bool LocalStore::write(const std::string& name, const Record& record) const {
    std::string error;
    if (!makeDurableFolder(folder_, error)) {
        logError("Could not write stored record \"" + name + "\": " + error);
        return false;
    }
    if (!mayWrite()) {
        logError("Stored record \"" + name + "\" not saved: another copy of the game uses " + folder_.string());
        return false;
    }
    // Compact, so a record never grows on its way back to disk; texts that are not UTF-8 (only
    // code can make them) are mended rather than refused.
    const std::string text = record.json().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > MAX_RECORD_BYTES) {
        logError("Stored record \"" + name + "\" not saved: " + tooLarge(text.size()) + "; the stored one is kept");
        return false;
    }
    if (!replaceFileDurably(fileOf(name), text, error)) {
        logError("Could not write stored record \"" + name + "\": " + error);
        return false;
    }
    trace::emit("recordSaved", [&](TraceLine& line) { line.add("name", name); });
    return true;
}

}  // namespace platform
