/*
 * Maps a texture's region onto a local rectangle and draws it as a quad. textureQuad does the
 * geometry for both drawTexture and Image::ownQuad, so the two place trimmed textures alike.
 */
#include "platform/display/Image.hpp"

#include "platform/render/Painter.hpp"

#include <stdexcept>

namespace platform {

OwnQuad textureQuad(const Texture& texture, const Rectangle& box, const GpuContext& context) {
    OwnQuad quad;
    const ConcreteTexture& root = texture.root();
    quad.source = &root;
    quad.texture = root.handleIn(context);
    // The size test also guards the divisions below against zero.
    quad.shown = quad.texture != 0 && texture.width() > 0 && texture.height() > 0;
    if (!quad.shown) return quad;
    const double sx = box.width / texture.width(), sy = box.height / texture.height();
    const Rectangle region = texture.region();
    const Rectangle frame = texture.frame().value_or(Rectangle{0, 0, region.width, region.height});
    const Rectangle whole = root.region();
    // Texture coordinates are fractions of the whole root: a region at x 64, 32 wide, in a root
    // 256 wide spans 0.25 to 0.375.
    const auto u0 = static_cast<float>(region.x / whole.width), u1 = static_cast<float>(region.right() / whole.width);
    const auto v0 = static_cast<float>(region.y / whole.height), v1 = static_cast<float>(region.bottom() / whole.height);
    // A trimmed region covers only part of the box. For a 30 by 20 texture with frame x and y of
    // -5 and a 20 by 10 region, a 60 by 40 box at the origin scales by 2 and gives {10, 10, 40,
    // 20}.
    quad.rect = {box.x - frame.x * sx, box.y - frame.y * sy, region.width * sx, region.height * sy};
    quad.uvs = {{{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}}};
    return quad;
}

void drawTexture(Painter& painter, const Texture& texture, const Rectangle& box, const RenderState& state,
                 VertexColor color) {
    const OwnQuad quad = textureQuad(texture, box, painter.context());
    if (quad.shown) painter.drawQuad(quad.texture, state.blend, stageCorners(state.matrix, quad.rect), quad.uvs, color);
}

// The 1 by 1 size only lasts until readjustSize takes the texture's own.
Image::Image(std::shared_ptr<Texture> texture) : Quad(1, 1, 0xFFFFFF), texture_(std::move(texture)) {
    if (!texture_) throw std::invalid_argument("An image needs a texture");
    readjustSize();
}

void Image::setTexture(std::shared_ptr<Texture> texture) {
    if (!texture) throw std::invalid_argument("An image needs a texture");
    // Setting the same texture again does not report a change.
    if (texture != texture_) ownQuadChanged();
    texture_ = std::move(texture);
}

void Image::readjustSize() { setLocalSize(texture_->width(), texture_->height()); }

std::optional<OwnQuad> Image::ownQuad(const GpuContext& context) const {
    OwnQuad quad = textureQuad(*texture_, localBounds(), context);
    // textureQuad knows no tint, so the image's colour is put in here.
    quad.rgb = color();
    return quad;
}

DisplayObject::ContentVersion Image::contentVersion() const {
    // The texture itself counts, so that a swap to another texture rebuilds too.
    return {texture_->id(), texture_->root().generation()};
}

}  // namespace platform
