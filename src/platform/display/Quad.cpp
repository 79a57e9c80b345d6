#include "platform/display/Quad.hpp"

#include "platform/render/Painter.hpp"

#include <cmath>
#include <cstdio>

namespace platform {

std::array<Point, 4> stageCorners(const Matrix& matrix, const Rectangle& local) {
    return {matrix.transform({local.x, local.y}), matrix.transform({local.right(), local.y}),
            matrix.transform({local.x, local.bottom()}), matrix.transform({local.right(), local.bottom()})};
}

Quad::Quad(double width, double height, std::uint32_t color) : width_(width), height_(height), color_(color & 0xFFFFFFu) {}

void Quad::setLocalSize(double width, double height) {
    width_ = width;
    height_ = height;
}

VertexColor Quad::vertexColor(const RenderState& state) const {
    return VertexColor::of(color_, state.blend == BlendMode::None ? 1.0 : state.alpha);
}

void Quad::render(Painter& painter, const RenderState& state) {
    static constexpr std::array<TexCoord, 4> noUv{};
    painter.drawQuad(0, state.blend, stageCorners(state.matrix, localBounds()), noUv, vertexColor(state));
}

}  // namespace platform
