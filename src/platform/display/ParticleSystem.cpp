/*
 * Draws the particles of a simulation as textured, tinted squares. The simulation holds the
 * positions, sizes and colours; render() reads them afresh, builds one quad per particle in quads_
 * and hands the whole batch to the painter in a single call. The texture is required at
 * construction, so later code uses it without a check.
 */
#include "platform/display/ParticleSystem.hpp"

#include "platform/core/Log.hpp"
#include "platform/display/Quad.hpp"
#include "platform/render/Painter.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

ParticleSystem::ParticleSystem(EmitterConfig config, std::shared_ptr<Texture> texture)
    : simulation_(std::move(config)), texture_(std::move(texture)) {
    if (!texture_) throw std::invalid_argument("A particle system needs a texture");
}

std::shared_ptr<ParticleSystem> ParticleSystem::fromXml(const std::string& xml, std::shared_ptr<Texture> texture) {
    std::string error;
    auto config = EmitterConfig::parse(xml, &error);
    if (!config) logError("Cannot read an emitter description: " + error);
    return std::make_shared<ParticleSystem>(config.value_or(EmitterConfig{}), std::move(texture));
}

Rectangle ParticleSystem::localBounds() const {
    const auto& particles = simulation_.particles();
    // Without particles the bounds are an empty rectangle at the emitter.
    if (particles.empty()) return {emitterX(), emitterY(), 0, 0};
    // Starting from a particle's centre, not from a default rectangle, keeps the origin out of the
    // union.
    Rectangle bounds{particles.front().x, particles.front().y, 0, 0};
    for (const auto& p : particles) bounds = bounds.united({p.x - p.size / 2, p.y - p.size / 2, p.size, p.size});
    return bounds;
}

void ParticleSystem::render(Painter& painter, const RenderState& state) {
    const ConcreteTexture& root = texture_->root();
    const TextureHandle handle = root.handleIn(painter.context());
    // No storage in this context means there is nothing to draw with.
    if (handle == 0) return;
    const Rectangle region = texture_->region(), whole = root.region();
    // Texture coordinates are fractions of the root texture: a region at x 32, 32 wide, in a root
    // 128 wide runs from 0.25 to 0.5.
    const auto u0 = static_cast<float>(region.x / whole.width), u1 = static_cast<float>(region.right() / whole.width);
    const auto v0 = static_cast<float>(region.y / whole.height), v1 = static_cast<float>(region.bottom() / whole.height);
    const std::array<TexCoord, 4> uvs{{{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}}};
    // With blending off the state's alpha is ignored; the particle's own still goes into the
    // colour.
    const double alpha = state.blend == BlendMode::None ? 1.0 : state.alpha;
    quads_.clear();
    for (const Particle& p : simulation_.particles()) {
        const double half = p.size / 2;
        // The order matters: the particle turns about its own centre, is then moved to its place,
        // and only then takes the system's transform.
        const Matrix local = Matrix::rotation(p.rotation).then(Matrix::translation(p.x, p.y)).then(state.matrix);
        const VertexColor color{VertexColor::channel(p.r), VertexColor::channel(p.g), VertexColor::channel(p.b),
                                VertexColor::channel(p.a * alpha)};
        const auto corners = stageCorners(local, {-half, -half, p.size, p.size});
        quads_.push_back(Painter::queued(handle, state.blend, corners, uvs, color));
    }
    painter.draw(quads_);
}

}  // namespace platform
