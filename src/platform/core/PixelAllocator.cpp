#include "platform/core/PixelAllocator.hpp"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

void keepPixelBuffersInTheHeap() {
#ifdef __GLIBC__
    // The largest block glibc lets its heap serve, and a trim threshold above a state's whole set
    // of pixels, so that neither threshold moves with what was freed last. Where the allocator
    // refuses (a sanitizer's own), the defaults stay: slower, not wrong.
    static const bool once = [] {
        constexpr int LARGEST_HEAP_BLOCK = 32 * 1024 * 1024;
        constexpr int KEPT_AT_THE_TOP = 256 * 1024 * 1024;
        mallopt(M_MMAP_THRESHOLD, LARGEST_HEAP_BLOCK);
        mallopt(M_TRIM_THRESHOLD, KEPT_AT_THE_TOP);
        return true;
    }();
    (void)once;
#endif
}

}  // namespace platform
