#pragma once

#include "platform/render/RenderBackend.hpp"

#include <cstddef>
#include <map>

namespace platform {

// Takes every call a GPU would take and fills no pixels: for measuring the CPU cost of a frame
// and for counting what was drawn. A texture filled a region at a time reaches `uploadTexture`
// whole after each region, so what watches the uploads sees every picture complete.
class RecordingBackend : public RenderBackend {
public:
    struct Draw {
        TextureHandle texture;
        BlendMode blend;
        std::optional<ClipRect> clip;
        std::size_t vertices;
        std::size_t indices;
    };

    TextureHandle createTexture(int width, int height) override;
    bool uploadTexture(TextureHandle texture, const std::uint32_t* pixels) override;
    bool uploadTextureRegion(TextureHandle texture, int x, int y, int width, int height, const std::uint32_t* pixels,
                             int stride) override;
    void destroyTexture(TextureHandle texture) override;
    void destroyAllTextures() override;
    void setClip(const std::optional<ClipRect>& clip) override { clip_ = clip; }
    void drawTriangles(TextureHandle texture, BlendMode blend, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) override;
    std::vector<std::uint32_t> drawOffscreen(int width, int height, const std::function<void()>& draw) override;

    // Keeping the draws is for tests; a benchmark leaves it off and only counts.
    void setKeepDraws(bool keep) { keepDraws_ = keep; }
    const std::vector<Draw>& draws() const { return draws_; }
    void clearDraws() { draws_.clear(); }
    std::size_t drawCount() const { return drawCount_; }
    std::size_t liveTextures() const { return live_.size(); }

private:
    struct Storage {
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels;  // only once a region is uploaded
    };
    std::map<TextureHandle, Storage> live_;
    TextureHandle next_ = 1;
    std::optional<ClipRect> clip_;
    std::vector<Draw> draws_;
    std::size_t drawCount_ = 0;
    bool keepDraws_ = true;
};

}  // namespace platform
