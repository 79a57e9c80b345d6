/*
 * Builds the single quad a plain rectangle is drawn from. ownQuad() describes it in local
 * coordinates, and queuedQuad() applies a state's matrix, alpha and blend mode to it. render()
 * goes through both, so a subclass changes what is drawn by overriding ownQuad().
 */
#include "platform/display/Quad.hpp"

#include "platform/render/Painter.hpp"

#include <cmath>
#include <cstdio>

namespace platform {

std::array<Point, 4> stageCorners(const Matrix& matrix, const Rectangle& local) {
    // Top left, top right, bottom left, bottom right: texture coordinates must follow the same
    // order. Each corner is transformed by itself, so rotation and skew are kept.
    return {matrix.transform({local.x, local.y}), matrix.transform({local.right(), local.y}),
            matrix.transform({local.x, local.bottom()}), matrix.transform({local.right(), local.bottom()})};
}

Quad::Quad(double width, double height, std::uint32_t color) : width_(width), height_(height), color_(color & 0xFFFFFFu) {}

QueuedQuad queuedQuad(const OwnQuad& quad, const RenderState& state) {
    const VertexColor color = VertexColor::of(quad.rgb, state.blend == BlendMode::None ? 1.0 : state.alpha);
    return Painter::queued(quad.texture, state.blend, stageCorners(state.matrix, quad.rect), quad.uvs, color);
}

void Quad::setColor(std::uint32_t rgb) {
    ownQuadChanged();
    color_ = rgb & 0xFFFFFFu;
}

void Quad::setLocalSize(double width, double height) {
    ownQuadChanged();
    width_ = width;
    height_ = height;
}

void Quad::render(Painter& painter, const RenderState& state) {
    if (const auto quad = ownQuad(painter.context()); quad && quad->shown) painter.draw(queuedQuad(*quad, state));
}

std::optional<OwnQuad> Quad::ownQuad(const GpuContext&) const {
    OwnQuad quad;
    quad.rect = localBounds();
    quad.rgb = color_;
    return quad;
}

}  // namespace platform
