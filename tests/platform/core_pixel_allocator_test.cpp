#include "platform/core/PixelAllocator.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstddef>
#include <cstring>
#include <memory>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZER_ALLOCATOR = true;
#else
constexpr bool SANITIZER_ALLOCATOR = false;
#endif

long pageFaultsSoFar() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// A canvas-sized buffer, every page written, as a drawing writes it.
void paintBuffer(std::size_t bytes) {
    const auto pixels = std::make_unique<unsigned char[]>(bytes);
    std::memset(pixels.get(), 0x5a, bytes);
    ASSERT_EQ(pixels[bytes - 1], 0x5a);
}

}  // namespace

TEST(PixelAllocator, ALargeBufferMadeAgainReusesThePagesOfTheOneFreedBefore) {
    if (SANITIZER_ALLOCATOR) GTEST_SKIP() << "the sanitizer's allocator keeps its own thresholds";
    platform::keepPixelBuffersInTheHeap();
    constexpr std::size_t CANVAS_BYTES = 8u * 1024 * 1024;
    paintBuffer(CANVAS_BYTES);
    const long before = pageFaultsSoFar();
    paintBuffer(CANVAS_BYTES);
    // The default thresholds would hand the first buffer back to the system and fault in about
    // 2048 fresh pages for the second.
    EXPECT_LT(pageFaultsSoFar() - before, 64);
}
