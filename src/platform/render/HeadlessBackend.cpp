/*
 * Forwards drawing to a wrapped backend while rasterising is on and otherwise just counts the
 * draws. The clip is remembered in both states, so switching on can hand over the latest one.
 */
#include "platform/render/HeadlessBackend.hpp"

namespace platform {

HeadlessBackend::HeadlessBackend(std::shared_ptr<RenderBackend> pixels) : pixels_(std::move(pixels)) {
    // A loss in the wrapped backend is reported as a loss of this one.
    pixels_->setLossHandler([this] { reportLoss(); });
}

void HeadlessBackend::setRasterizing(bool on) {
    if (on == rasterizing_) return;
    rasterizing_ = on;
    // The clip set while skipping is the one the next drawn triangles expect.
    if (on) pixels_->setClip(clip_);
}

void HeadlessBackend::setClip(const std::optional<ClipRect>& clip) {
    clip_ = clip;
    if (rasterizing_) pixels_->setClip(clip);
}

void HeadlessBackend::drawTriangles(TextureHandle texture, BlendMode blend, const std::vector<Vertex>& vertices,
                                    const std::vector<int>& indices) {
    if (rasterizing_) {
        pixels_->drawTriangles(texture, blend, vertices, indices);
    } else {
        ++skipped_;
    }
}

std::vector<std::uint32_t> HeadlessBackend::drawOffscreen(int width, int height, const std::function<void()>& draw) {
    const bool wasRasterizing = rasterizing_;
    const auto savedClip = clip_;
    rasterizing_ = true;
    auto pixels = pixels_->drawOffscreen(width, height, draw);
    rasterizing_ = wasRasterizing;
    // The drawing may have set clips of its own; without this, a later switch to rasterising would
    // hand over the last of those.
    clip_ = savedClip;
    return pixels;
}

}  // namespace platform
