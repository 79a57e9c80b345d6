// Texture-atlas descriptors, over a texture of a fixed size.
#include "FuzzInput.hpp"

#include "platform/textures/Texture.hpp"
#include "platform/textures/TextureAtlas.hpp"

// The texture is built once and shared by all runs, so only the descriptor varies between them.
// Each region the atlas yields is asked for its width, so accepted regions are read too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    waxmoor_fuzz::quietLogs();
    static const std::vector<std::uint32_t> pixels(64 * 32, 0xFFFFFFFF);
    static const auto texture = platform::ConcreteTexture::fromPixels({64, 32, pixels.data()}, 2);
    const platform::TextureAtlas atlas(texture, waxmoor_fuzz::text(data, size));
    for (const auto& region : atlas.getTextures()) (void)region->width();
    return 0;
}
