// Packed skeleton files, and the sections they carry.
#include "FuzzInput.hpp"

#include "platform/formats/PackedSkeleton.hpp"
#include "platform/graphics/Png.hpp"
#include "platform/textures/Texture.hpp"
#include "platform/textures/TextureAtlas.hpp"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    waxmoor_fuzz::quietLogs();
    std::string error;
    const auto packed = platform::PackedSkeleton::unpack(waxmoor_fuzz::bytes(data, size), &error);
    // The sections are looked at only once the container itself unpacks.
    if (!packed) return 0;
    (void)nlohmann::json::parse(packed->skeletonData, nullptr, false);
    // The atlas descriptor is read over this fixed blank texture, not over the packed image, so it
    // is exercised even when the image section does not decode as a PNG.
    static const std::vector<std::uint32_t> pixels(16 * 16, 0xFFFFFFFF);
    static const auto texture = platform::ConcreteTexture::fromPixels({16, 16, pixels.data()});
    const platform::TextureAtlas atlas(texture, packed->atlasData);
    (void)platform::decodePng(packed->atlasImage, &error);
    return 0;
}
