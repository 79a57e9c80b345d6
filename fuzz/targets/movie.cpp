// Movie files: the list of frames and every frame's drawing, drawn small.
#include "FuzzInput.hpp"

#include "platform/formats/Movie.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    waxmoor_fuzz::quietLogs();
    std::string error;
    const auto movie = platform::Movie::parse(waxmoor_fuzz::text(data, size), "fuzz", &error);
    if (movie)
        for (const auto& frame : movie->frames()) (void)frame->rasterize(8, 8);
    return 0;
}
