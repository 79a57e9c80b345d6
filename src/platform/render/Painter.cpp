#include "platform/render/Painter.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

ClipRect toClipRect(const Rectangle& rect) {
    const int left = static_cast<int>(std::lround(rect.x));
    const int top = static_cast<int>(std::lround(rect.y));
    const int right = static_cast<int>(std::lround(rect.right()));
    const int bottom = static_cast<int>(std::lround(rect.bottom()));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

void Painter::setContext(std::shared_ptr<GpuContext> context) {
    vertices_.clear();
    indices_.clear();
    context_ = std::move(context);
}

void Painter::beginFrame() {
    batches_ = 0;
    scissor_.reset();
    context_->backend().setClip(std::nullopt);
}

void Painter::endFrame() {
    flush();
    setScissorRectangle(std::nullopt);
    lastFrameBatches_ = batches_;
}

void Painter::drawQuad(TextureHandle texture, BlendMode blend, const std::array<Point, 4>& corners,
                       std::array<TexCoord, 4> uvs, VertexColor color) {
    if (blend == BlendMode::Auto) blend = BlendMode::Normal;
    if (texture == 0 && texture_ != 0) {
        if (const auto white = context_->whiteTexel(texture_)) {
            texture = texture_;
            uvs.fill(*white);
        }
    }
    // A region may reach past its texture by a fraction of a pixel (an atlas canvas drops the
    // fractions of its regions' extent); a texture coordinate outside the texture would make the
    // GPU refuse the whole batch, so it is kept at the texture's edge.
    for (TexCoord& uv : uvs) {
        uv.u = std::clamp(uv.u, 0.0f, 1.0f);
        uv.v = std::clamp(uv.v, 0.0f, 1.0f);
    }
    if (!vertices_.empty() && (texture != texture_ || blend != blend_)) flush();
    texture_ = texture;
    blend_ = blend;
    const int base = static_cast<int>(vertices_.size());
    for (std::size_t i = 0; i < 4; ++i)
        vertices_.push_back({static_cast<float>(corners[i].x), static_cast<float>(corners[i].y), color, uvs[i]});
    for (int index : {0, 1, 2, 1, 3, 2}) indices_.push_back(base + index);
}

void Painter::flush() {
    if (vertices_.empty()) return;
    context_->backend().drawTriangles(texture_, blend_, vertices_, indices_);
    ++batches_;
    vertices_.clear();
    indices_.clear();
}

void Painter::setScissorRectangle(const std::optional<Rectangle>& rect) {
    flush();
    scissor_ = rect;
    if (rect) {
        context_->backend().setClip(toClipRect(*rect));
    } else {
        context_->backend().setClip(std::nullopt);
    }
}

std::vector<std::uint32_t> Painter::drawOffscreen(int width, int height, const std::function<void()>& draw) {
    flush();
    const auto saved = scissor_;
    scissor_.reset();
    auto pixels = context_->backend().drawOffscreen(width, height, [&] {
        draw();
        flush();
    });
    scissor_ = saved;
    return pixels;
}

}  // namespace platform
