#include "platform/render/RecordingBackend.hpp"

namespace platform {

TextureHandle RecordingBackend::createTexture(int width, int height) {
    if (width < 1 || height < 1) return 0;
    live_.insert(next_);
    return next_++;
}

bool RecordingBackend::uploadTexture(TextureHandle texture, const std::uint32_t*) { return live_.count(texture) != 0; }

void RecordingBackend::destroyTexture(TextureHandle texture) { live_.erase(texture); }

void RecordingBackend::destroyAllTextures() { live_.clear(); }

void RecordingBackend::drawTriangles(TextureHandle texture, BlendMode blend, const std::vector<Vertex>& vertices,
                                     const std::vector<int>& indices) {
    ++drawCount_;
    if (keepDraws_) draws_.push_back({texture, blend, clip_, vertices.size(), indices.size()});
}

std::vector<std::uint32_t> RecordingBackend::drawOffscreen(int width, int height, const std::function<void()>& draw) {
    const auto savedClip = clip_;
    clip_.reset();
    draw();
    clip_ = savedClip;
    return std::vector<std::uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

}  // namespace platform
