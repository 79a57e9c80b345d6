// Bitmap-font descriptors over a page of a fixed size, and text laid out with the font.
#include "FuzzInput.hpp"

#include "platform/text/BitmapFont.hpp"
#include "platform/text/TextLayout.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    waxmoor_fuzz::quietLogs();
    std::string error;
    const auto font = platform::BitmapFont::parse(waxmoor_fuzz::text(data, size), platform::Raster(256, 256), &error);
    if (font) (void)platform::decodeUtf8(waxmoor_fuzz::text(data, size > 64 ? 64 : size));
    return 0;
}
