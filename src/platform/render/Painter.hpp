#pragma once

#include "platform/display/Geometry.hpp"
#include "platform/render/BatchQueue.hpp"
#include "platform/render/GpuContext.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// Collects the quads of a frame into batches of one texture and blend mode (see BatchQueue: draws
// that do not overlap share a batch even when others come between them) and hands them to the
// backend in order. Changing the scissor rectangle flushes what is pending first, so a batch never
// spans two clips.
class Painter {
public:
    explicit Painter(std::shared_ptr<GpuContext> context) : context_(std::move(context)) {}

    GpuContext& context() { return *context_; }
    void setContext(std::shared_ptr<GpuContext> context);

    void beginFrame();
    void endFrame();

    // Corners in stage pixels: top-left, top-right, bottom-left, bottom-right; texture
    // coordinates in the same order. Texture 0 draws the colour alone: with the white texel of a
    // pending batch's texture when one has it, so the quad joins that batch.
    void drawQuad(TextureHandle texture, BlendMode blend, const std::array<Point, 4>& corners,
                  std::array<TexCoord, 4> uvs, VertexColor color) {
        draw(queued(texture, blend, corners, uvs, color));
    }
    // What drawQuad queues, made ahead: a quad drawn again the same can be queued as it was.
    static QueuedQuad queued(TextureHandle texture, BlendMode blend, const std::array<Point, 4>& corners,
                             std::array<TexCoord, 4> uvs, VertexColor color);
    void draw(const QueuedQuad& quad) { queue_.add(*context_, quad); }
    // Quads in drawing order, as if drawn one by one.
    void draw(std::span<const QueuedQuad> quads) { queue_.add(*context_, quads); }
    // Hands the pending batches to the backend.
    void flush();

    // Stage pixels; none switches scissoring off.
    const std::optional<Rectangle>& scissorRectangle() const { return scissor_; }
    void setScissorRectangle(const std::optional<Rectangle>& rect);

    // Draws into a transparent offscreen image of that size (with no scissor) and returns its
    // pixels; the frame's batches and scissor are as before afterwards.
    std::vector<std::uint32_t> drawOffscreen(int width, int height, const std::function<void()>& draw);

    // What each batch handed to the backend held, for a benchmark that submits the same lists
    // straight to SDL; none stops telling. The lists hold as they were until the next frame begins.
    struct SubmittedBatch {
        TextureHandle texture;
        BlendMode blend;
        std::optional<ClipRect> clip;
        const std::vector<Vertex>& vertices;
        const std::vector<int>& indices;
    };
    using BatchListener = std::function<void(const SubmittedBatch&)>;
    void setBatchListener(BatchListener listener) { listener_ = std::move(listener); }

    int batchesThisFrame() const { return batches_; }
    int batchesLastFrame() const { return lastFrameBatches_; }

private:
    std::shared_ptr<GpuContext> context_;
    BatchQueue queue_;
    BatchListener listener_;
    std::optional<Rectangle> scissor_;
    int batches_ = 0;
    int lastFrameBatches_ = 0;
};

// A scissor rectangle in whole pixels, as the GPU takes it.
ClipRect toClipRect(const Rectangle& rect);

}  // namespace platform
