#pragma once

#include "platform/animation/Animatable.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/particles/ParticleEmitter.hpp"
#include "platform/render/BatchQueue.hpp"
#include "platform/textures/Texture.hpp"

#include <vector>

namespace platform {

// Particles of one emitter drawn with one texture, advanced by whichever animation clock the
// system is added to. The emitter description is XML (see particles/FORMAT.md). Particles are
// positioned in the system's own coordinates and take no touches.
class ParticleSystem : public DisplayObject, public IAnimatable {
public:
    ParticleSystem(EmitterConfig config, std::shared_ptr<Texture> texture);
    // A description that cannot be read is logged and gives an emitter with the default values.
    static std::shared_ptr<ParticleSystem> fromXml(const std::string& xml, std::shared_ptr<Texture> texture);

    ParticleSimulation& simulation() { return simulation_; }
    const ParticleSimulation& simulation() const { return simulation_; }
    double emitterX() const { return simulation_.emitterX(); }
    double emitterY() const { return simulation_.emitterY(); }
    void setEmitterPosition(double x, double y) { simulation_.setEmitterPosition(x, y); }
    // A negative duration takes the description's.
    void start(double durationSeconds = -1) { simulation_.start(durationSeconds); }
    void stop(bool clearParticles = false) { simulation_.stop(clearParticles); }
    std::size_t numParticles() const { return simulation_.particles().size(); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    void advanceTime(double seconds) override { simulation_.advance(seconds); }
    DisplayObject* hitTest(Point) override { return nullptr; }
    void render(Painter& painter, const RenderState& state) override;

protected:
    Rectangle localBounds() const override;

private:
    ParticleSimulation simulation_;
    std::shared_ptr<Texture> texture_;
    // The particles' quads of the frame being drawn, queued together; kept for the next frame's.
    std::vector<QueuedQuad> quads_;
};

}  // namespace platform
