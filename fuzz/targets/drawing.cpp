// Vector drawings, read and drawn small as the vector loader does.
#include "FuzzInput.hpp"

#include "platform/vector/VectorDrawing.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    waxmoor_fuzz::quietLogs();
    const auto drawing = platform::VectorDrawing::fromSvgText(waxmoor_fuzz::text(data, size), "fuzz");
    if (drawing->ok()) (void)drawing->rasterize(16, 16);
    return 0;
}
