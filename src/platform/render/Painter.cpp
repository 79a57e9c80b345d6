/*
 * Turns quads into queued vertices and hands their batches to the context's backend. A flush
 * submits what is pending, counts the batches and tells the listener, if there is one. The queue
 * holds no clip, so whatever changes the clip or the drawing target has to flush first.
 */
#include "platform/render/Painter.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

ClipRect toClipRect(const Rectangle& rect) {
    // Edges are rounded, not the width, so rectangles that share an edge still meet: x 10.4 with
    // width 10.4 covers 10 to 21, and a neighbour starting at 20.8 begins at 21.
    const int left = static_cast<int>(std::lround(rect.x));
    const int top = static_cast<int>(std::lround(rect.y));
    const int right = static_cast<int>(std::lround(rect.right()));
    const int bottom = static_cast<int>(std::lround(rect.bottom()));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

void Painter::setContext(std::shared_ptr<GpuContext> context) {
    // Pending quads name textures of the old context, so they are dropped before the new one comes
    // in.
    queue_.clear();
    context_ = std::move(context);
}

void Painter::beginFrame() {
    queue_.startFrame();
    batches_ = 0;
    // Reset directly, since setScissorRectangle would flush the quads that startFrame leaves
    // pending.
    scissor_.reset();
    context_->backend().setClip(std::nullopt);
}

void Painter::endFrame() {
    flush();
    setScissorRectangle(std::nullopt);
    lastFrameBatches_ = batches_;
}

QueuedQuad Painter::queued(TextureHandle texture, BlendMode blend, const std::array<Point, 4>& corners,
                           std::array<TexCoord, 4> uvs, VertexColor color) {
    if (blend == BlendMode::Auto) blend = BlendMode::Normal;
    // A region may reach past its texture by a fraction of a pixel (an atlas canvas drops the
    // fractions of its regions' extent); a texture coordinate outside the texture would make the
    // GPU refuse the whole batch, so it is kept at the texture's edge.
    std::array<Vertex, 4> vertices;
    for (std::size_t i = 0; i < 4; ++i) {
        const TexCoord uv{std::clamp(uvs[i].u, 0.0f, 1.0f), std::clamp(uvs[i].v, 0.0f, 1.0f)};
        vertices[i] = {static_cast<float>(corners[i].x), static_cast<float>(corners[i].y), color, uv};
    }
    return {texture, blend, vertices, PixelBox::around(vertices)};
}

void Painter::flush() {
    if (queue_.empty()) return;
    RenderBackend& backend = context_->backend();
    const std::optional<ClipRect> clip = scissor_ ? std::optional(toClipRect(*scissor_)) : std::nullopt;
    batches_ += queue_.submit([&](TextureHandle texture, BlendMode blend, const std::vector<Vertex>& vertices,
                                  const std::vector<int>& indices) {
        backend.drawTriangles(texture, blend, vertices, indices);
        if (listener_) listener_({texture, blend, clip, vertices, indices});
    });
}

void Painter::setScissorRectangle(const std::optional<Rectangle>& rect) {
    // Quads queued so far belong under the old clip.
    flush();
    scissor_ = rect;
    if (rect) {
        context_->backend().setClip(toClipRect(*rect));
    } else {
        context_->backend().setClip(std::nullopt);
    }
}

std::vector<std::uint32_t> Painter::drawOffscreen(int width, int height, const std::function<void()>& draw) {
    // Sends what is pending to the current target; left in the queue, it would be drawn into the
    // offscreen image.
    flush();
    const auto saved = scissor_;
    scissor_.reset();
    auto pixels = context_->backend().drawOffscreen(width, height, [&] {
        draw();
        // Has to run inside the callback, while the backend still draws offscreen. These batches
        // count towards the frame's total too.
        flush();
    });
    scissor_ = saved;
    return pixels;
}

}  // namespace platform
