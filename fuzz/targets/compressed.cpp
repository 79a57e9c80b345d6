// Compressed-texture files.
#include "FuzzInput.hpp"

#include "platform/formats/CompressedTexture.hpp"

// Only the decoder itself is exercised: its result and error text are dropped, and a refused file
// also returns 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    waxmoor_fuzz::quietLogs();
    std::string error;
    (void)platform::CompressedTexture::decode(waxmoor_fuzz::bytes(data, size), &error);
    return 0;
}
