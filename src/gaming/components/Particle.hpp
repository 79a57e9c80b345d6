#pragma once

#include "gaming/components/DisplayElement.hpp"

#include "platform/display/ParticleSystem.hpp"

#include <memory>
#include <string>

namespace gaming {

// A particle emitter whose sizes are authored at the design DPI and keep their physical size on
// the device. Its layout position moves the emitter, not the display object.
class Particle : public DisplayElement<platform::ParticleSystem> {
public:
    // `config`: the emitter description; one that cannot be read is logged and gives the default
    // emitter.
    Particle(const std::string& config, std::shared_ptr<platform::Texture> texture);

    // Device DPI ÷ design DPI, as it was at construction.
    double dpiFactor() const { return dpiFactor_; }

    // In design-DPI units.
    double startSize() const { return simulation().config().startSize / dpiFactor_; }
    void setStartSize(double size) { simulation().config().startSize = size * dpiFactor_; }
    double endSize() const { return simulation().config().endSize / dpiFactor_; }
    void setEndSize(double size) { simulation().config().endSize = size * dpiFactor_; }
    double startSizeVariance() const { return simulation().config().startSizeVariance / dpiFactor_; }
    void setStartSizeVariance(double size) { simulation().config().startSizeVariance = size * dpiFactor_; }
    double endSizeVariance() const { return simulation().config().endSizeVariance / dpiFactor_; }
    void setEndSizeVariance(double size) { simulation().config().endSizeVariance = size * dpiFactor_; }

    // The emitter's position.
    double x() const override { return emitterX(); }
    double y() const override { return emitterY(); }
    void setActualPosition(double x, double y) override;

private:
    double dpiFactor_;
};

}  // namespace gaming
