#pragma once

#include "platform/display/Quad.hpp"
#include "platform/textures/Texture.hpp"

namespace platform {

// Shows a texture stretched over its size; the colour tints it (white shows it as it is). An
// image whose texture has no storage draws nothing.
class Image : public Quad {
public:
    explicit Image(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Keeps the image's size; `readjustSize` takes the new texture's.
    void setTexture(std::shared_ptr<Texture> texture);
    void readjustSize();

    std::optional<OwnQuad> ownQuad(const GpuContext& context) const override;
    ContentVersion contentVersion() const override;

private:
    std::shared_ptr<Texture> texture_;
};

// The quad that shows `texture` over the local rectangle `box` (its frame, when trimmed, maps onto
// the box), white.
OwnQuad textureQuad(const Texture& texture, const Rectangle& box, const GpuContext& context);
// Draws that quad.
void drawTexture(Painter& painter, const Texture& texture, const Rectangle& box, const RenderState& state,
                 VertexColor color);

}  // namespace platform
