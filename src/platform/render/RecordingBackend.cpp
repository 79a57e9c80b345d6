/*
 * Stands in for a GPU by bookkeeping alone. A map holds the size of each live texture, and each
 * draw call raises a counter and, while keeping is on, leaves a record with the clip then in
 * force. Pixels are stored just for textures filled by regions, which are pieced together and
 * passed on through the whole-texture upload.
 */
#include "platform/render/RecordingBackend.hpp"

#include <algorithm>

namespace platform {

TextureHandle RecordingBackend::createTexture(int width, int height) {
    if (width < 1 || height < 1) return 0;
    // Handles count up from 1, so 0 stays free to mean failure and a destroyed handle is not given
    // out again.
    live_[next_] = {width, height, {}};
    return next_++;
}

bool RecordingBackend::uploadTexture(TextureHandle texture, const std::uint32_t* pixels) {
    const auto found = live_.find(texture);
    if (found == live_.end()) return false;
    // Regions uploaded later land on these pixels.
    std::vector<std::uint32_t>& kept = found->second.pixels;
    // The region upload passes this very buffer back in, which needs no copy onto itself.
    if (!kept.empty() && pixels != kept.data()) std::copy_n(pixels, kept.size(), kept.begin());
    return true;
}

bool RecordingBackend::uploadTextureRegion(TextureHandle texture, int x, int y, int width, int height,
                                           const std::uint32_t* pixels, int stride) {
    const auto found = live_.find(texture);
    if (found == live_.end()) return false;
    Storage& storage = found->second;
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > storage.width || y + height > storage.height)
        return false;
    // The first region makes the full buffer, zeroed; later ones find it at its size and keep what
    // it holds.
    storage.pixels.resize(std::size_t(storage.width) * std::size_t(storage.height));
    for (int row = 0; row < height; ++row)
        std::copy_n(pixels + std::size_t(row) * std::size_t(stride), width,
                    storage.pixels.begin() + std::ptrdiff_t(y + row) * storage.width + x);
    return uploadTexture(texture, storage.pixels.data());
}

void RecordingBackend::destroyTexture(TextureHandle texture) { live_.erase(texture); }

void RecordingBackend::destroyAllTextures() { live_.clear(); }

void RecordingBackend::drawTriangles(TextureHandle texture, BlendMode blend, const std::vector<Vertex>& vertices,
                                     const std::vector<int>& indices) {
    ++drawCount_;
    // Sizes are recorded, not the lists themselves.
    if (keepDraws_) draws_.push_back({texture, blend, clip_, vertices.size(), indices.size()});
}

std::vector<std::uint32_t> RecordingBackend::drawOffscreen(int width, int height, const std::function<void()>& draw) {
    // Draws made inside are counted like others, but recorded without a clip.
    const auto savedClip = clip_;
    clip_.reset();
    draw();
    clip_ = savedClip;
    return std::vector<std::uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

}  // namespace platform
