#pragma once

#include "platform/render/RenderBackend.hpp"

#include <cstddef>
#include <memory>

namespace platform {

// The backend of a headless run. Textures always get real storage in the wrapped backend (the
// software renderer of the offscreen image), so any frame can be drawn; but a frame's triangles
// only reach it while rasterising is on, for the frames a screenshot takes. Other frames are
// counted and cost no pixels. Offscreen drawings (glows) are always drawn: their pixels are kept.
class HeadlessBackend : public RenderBackend {
public:
    explicit HeadlessBackend(std::shared_ptr<RenderBackend> pixels);

    void setRasterizing(bool on);
    bool rasterizing() const { return rasterizing_; }
    // Batches handed over without pixels being drawn, since the start.
    std::size_t skippedDraws() const { return skipped_; }

    TextureHandle createTexture(int width, int height) override { return pixels_->createTexture(width, height); }
    bool uploadTexture(TextureHandle texture, const std::uint32_t* pixels) override {
        return pixels_->uploadTexture(texture, pixels);
    }
    bool uploadTextureRegion(TextureHandle texture, int x, int y, int width, int height, const std::uint32_t* pixels,
                             int stride) override {
        return pixels_->uploadTextureRegion(texture, x, y, width, height, pixels, stride);
    }
    void destroyTexture(TextureHandle texture) override { pixels_->destroyTexture(texture); }
    void destroyAllTextures() override { pixels_->destroyAllTextures(); }
    void setClip(const std::optional<ClipRect>& clip) override;
    void drawTriangles(TextureHandle texture, BlendMode blend, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) override;
    std::vector<std::uint32_t> drawOffscreen(int width, int height, const std::function<void()>& draw) override;

private:
    std::shared_ptr<RenderBackend> pixels_;
    std::optional<ClipRect> clip_;
    bool rasterizing_ = false;
    std::size_t skipped_ = 0;
};

}  // namespace platform
