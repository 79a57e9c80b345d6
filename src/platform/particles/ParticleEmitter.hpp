#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ParticleColor {
    float r = 0, g = 0, b = 0, a = 0;
};

// An emitter description (the XML format is described in FORMAT.md beside this header). Angles
// are in degrees, times in seconds, lengths in pixels; y grows downwards.
struct EmitterConfig {
    // The most particles one emitter keeps alive, whatever its description or later changes ask.
    static constexpr int MAX_PARTICLES = 10000;
    // The fastest emission, in particles per second.
    static constexpr double MAX_RATE = 10000;

    std::string texture;  // file name of the particle texture
    double x = 0, y = 0;
    double xVariance = 0, yVariance = 0;
    double emissionRate = 10;  // particles per second
    double duration = -1;      // seconds of emission after a start; negative: endless
    int maxParticles = 100;
    double lifespan = 1, lifespanVariance = 0;
    double speed = 0, speedVariance = 0;
    double angle = 0, angleVariance = 0;
    double gravityX = 0, gravityY = 0;
    double startSize = 10, startSizeVariance = 0;
    double endSize = 10, endSizeVariance = 0;
    double startRotation = 0, startRotationVariance = 0;
    double endRotation = 0, endRotationVariance = 0;
    ParticleColor startColor{1, 1, 1, 1}, startColorVariance;
    ParticleColor endColor{1, 1, 1, 1}, endColorVariance;

    // None, with the reason in `error`, for a document that is not a valid emitter description.
    static std::optional<EmitterConfig> parse(const std::string& xml, std::string* error);
};

// One live particle. Position, size (pixels), rotation (radians) and straight colour are what is
// drawn; the rest carries its motion.
struct Particle {
    double x = 0, y = 0, size = 0, rotation = 0;
    float r = 1, g = 1, b = 1, a = 1;
    double age = 0, lifespan = 0;
    double velocityX = 0, velocityY = 0;
    double startSize = 0, endSize = 0;
    double startRotation = 0, endRotation = 0;
    ParticleColor startColor, endColor;
};

// Emits and moves particles of one emitter. Random values come from the current runtime, so
// headless runs repeat exactly. The particle list is allocated once, for the emitter's maximum
// (raising `maxParticles` later may allocate once more).
class ParticleSimulation {
public:
    explicit ParticleSimulation(EmitterConfig config);

    // Sizes and other parameters may be changed between frames; they apply to new particles.
    EmitterConfig& config() { return config_; }
    const EmitterConfig& config() const { return config_; }

    double emitterX() const { return emitterX_; }
    double emitterY() const { return emitterY_; }
    void setEmitterPosition(double x, double y);

    // Emits for `durationSeconds`; a negative value takes the description's duration.
    void start(double durationSeconds = -1);
    // Ends emission; live particles finish their lives unless `clearParticles`.
    void stop(bool clearParticles = false);
    void clear();
    bool emitting() const { return emitting_; }

    void advance(double seconds);
    // Oldest first.
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void emitDue();
    std::size_t capacity() const;
    void spawn(double age);
    static void update(Particle& particle, double seconds, double gravityX, double gravityY);

    EmitterConfig config_;
    double emitterX_;
    double emitterY_;
    bool emitting_ = false;
    double emissionLength_ = 0;  // seconds to emit for; infinite when endless
    double emittingFor_ = 0;     // seconds since start
    long long emitted_ = 0;      // particles due since start, kept or dropped at capacity
    std::vector<Particle> particles_;
};

}  // namespace platform
