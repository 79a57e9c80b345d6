#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Bytes of silence (every sample 0) that take no memory however long they are: read-only pages
// that the system backs with its one page of zeros until they are written, which they never are.
class SilentPages {
public:
    // None (`data` is null) when the system gives no address space.
    explicit SilentPages(std::size_t bytes);
    ~SilentPages();
    SilentPages(const SilentPages&) = delete;
    SilentPages& operator=(const SilentPages&) = delete;

    std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace platform
