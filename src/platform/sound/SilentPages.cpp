/*
 * Maps read-only anonymous pages, which read as zeros, and unmaps them at the end; a size of zero
 * or a refused mapping leaves nothing to unmap.
 */
#include "platform/sound/SilentPages.hpp"

#include <sys/mman.h>

namespace platform {

SilentPages::SilentPages(std::size_t bytes) {
    if (bytes == 0) return;
    void* pages = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) return;
    data_ = static_cast<std::uint8_t*>(pages);
    size_ = bytes;
}

SilentPages::~SilentPages() {
    if (data_ != nullptr) munmap(data_, size_);
}

}  // namespace platform
