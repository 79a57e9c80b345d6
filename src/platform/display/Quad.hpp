#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/render/BatchQueue.hpp"

#include <cstdint>

namespace platform {

// A rectangle of one colour (24-bit RGB), `width` × `height` before scaling.
class Quad : public DisplayObject {
public:
    explicit Quad(double width = 1, double height = 1, std::uint32_t color = 0xFFFFFF);

    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb);

    // Draws `ownQuad`: what a parent keeping the quad draws is what this draws.
    void render(Painter& painter, const RenderState& state) final;
    std::optional<OwnQuad> ownQuad(const GpuContext& context) const override;

protected:
    Rectangle localBounds() const override { return {0, 0, width_, height_}; }
    // The object's own size, before its scale.
    void setLocalSize(double width, double height);

private:
    double width_;
    double height_;
    std::uint32_t color_;
};

// The four corners of a local rectangle in stage pixels, in the order the painter takes.
std::array<Point, 4> stageCorners(const Matrix& matrix, const Rectangle& local);

// A leaf's quad under the leaf's state, tinted with its colour at the state's alpha, as queued.
QueuedQuad queuedQuad(const OwnQuad& quad, const RenderState& state);

}  // namespace platform
