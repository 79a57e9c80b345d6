// PNG pictures: the font page, the particle texture and what a player may put in their place.
#include "FuzzInput.hpp"

#include "platform/graphics/Png.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    waxmoor_fuzz::quietLogs();
    std::string error;
    (void)platform::decodePng(waxmoor_fuzz::bytes(data, size), &error);
    return 0;
}
