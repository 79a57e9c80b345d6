/*
 * Reads an emitter description and scales its four size values by the DPI factor before use;
 * layout positions then go to the emitter.
 */
#include "gaming/components/Particle.hpp"

#include "gaming/core/GameGlobals.hpp"

#include "platform/core/Log.hpp"

#include <cmath>

namespace gaming {

namespace {

platform::EmitterConfig readEmitter(const std::string& xml) {
    std::string error;
    auto config = platform::EmitterConfig::parse(xml, &error);
    if (!config) platform::logError("Particle effect: the emitter description cannot be read: " + error);
    return config.value_or(platform::EmitterConfig{});
}

}  // namespace

Particle::Particle(const std::string& config, std::shared_ptr<platform::Texture> texture)
    : DisplayElement(readEmitter(config), std::move(texture)), dpiFactor_(GameGlobals::dpi() / GameGlobals::designDPI()) {
    // Changes the simulation's own configuration in place: at 320 DPI with a design DPI of 160, a
    // start size of 10 becomes 20.
    auto& emitter = simulation().config();
    emitter.startSize *= dpiFactor_;
    emitter.endSize *= dpiFactor_;
    emitter.startSizeVariance *= dpiFactor_;
    emitter.endSizeVariance *= dpiFactor_;
}

void Particle::setActualPosition(double x, double y) {
    // Both coordinates are set in one call, so NaN is replaced by the emitter's current value.
    setEmitterPosition(std::isnan(x) ? emitterX() : x, std::isnan(y) ? emitterY() : y);
}

}  // namespace gaming
