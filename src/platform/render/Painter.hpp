#pragma once

#include "platform/display/Geometry.hpp"
#include "platform/render/GpuContext.hpp"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// Collects quads and hands consecutive ones that share texture, blend mode and clip to the
// backend as one batch. Changing the scissor rectangle flushes what is pending first.
class Painter {
public:
    explicit Painter(std::shared_ptr<GpuContext> context) : context_(std::move(context)) {}

    GpuContext& context() { return *context_; }
    void setContext(std::shared_ptr<GpuContext> context);

    void beginFrame();
    void endFrame();

    // Corners in stage pixels: top-left, top-right, bottom-left, bottom-right; texture
    // coordinates in the same order. Texture 0 draws the colour alone: with the white texel of
    // the texture drawn last when it has one, so the quad joins that texture's batch.
    void drawQuad(TextureHandle texture, BlendMode blend, const std::array<Point, 4>& corners,
                  std::array<TexCoord, 4> uvs, VertexColor color);
    // Hands the pending batch to the backend.
    void flush();

    // Stage pixels; none switches scissoring off.
    const std::optional<Rectangle>& scissorRectangle() const { return scissor_; }
    void setScissorRectangle(const std::optional<Rectangle>& rect);

    // Draws into a transparent offscreen image of that size (with no scissor) and returns its
    // pixels; the frame's batches and scissor are as before afterwards.
    std::vector<std::uint32_t> drawOffscreen(int width, int height, const std::function<void()>& draw);

    int batchesThisFrame() const { return batches_; }
    int batchesLastFrame() const { return lastFrameBatches_; }

private:
    std::shared_ptr<GpuContext> context_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    TextureHandle texture_ = 0;
    BlendMode blend_ = BlendMode::Normal;
    std::optional<Rectangle> scissor_;
    int batches_ = 0;
    int lastFrameBatches_ = 0;
};

// A scissor rectangle in whole pixels, as the GPU takes it.
ClipRect toClipRect(const Rectangle& rect);

}  // namespace platform
