#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace platform {

// The bytes of a compressed sound file, shared by whatever decodes or streams it: read into
// memory, or built into the program and read where they lie.
class SoundFile {
public:
    explicit SoundFile(std::vector<unsigned char> bytes) : owned_(std::move(bytes)), bytes_(owned_) {}
    // Bytes that stay for as long as the program runs; not copied.
    static std::shared_ptr<const SoundFile> builtIn(std::span<const unsigned char> bytes) {
        return std::shared_ptr<const SoundFile>(new SoundFile(bytes));
    }
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    std::span<const unsigned char> bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

private:
    explicit SoundFile(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    std::vector<unsigned char> owned_;
    std::span<const unsigned char> bytes_;
};

using SoundFilePtr = std::shared_ptr<const SoundFile>;

}  // namespace platform
