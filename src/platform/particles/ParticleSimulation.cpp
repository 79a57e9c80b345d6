/*
 * Moves and ages an emitter's particles and adds those newly due. A start sets the clock and the
 * count of particles due back to zero; advance then ages the live ones, removes the dead, moves
 * the clock on and has emitDue turn elapsed time into births. Births go through spawn, which draws
 * the random values and runs update over the age a particle already has, the same step the live
 * ones take.
 */
#include "platform/core/Runtime.hpp"
#include "platform/particles/ParticleEmitter.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace platform {

namespace {

// value ± variance, uniformly.
double vary(double value, double variance) {
    // A zero variance draws no random number, so which variances are zero decides how far the
    // random sequence moves on with a particle.
    return variance == 0 ? value : value + variance * (Runtime::current().random() * 2 - 1);
}

float varyChannel(float value, float variance) { return float(std::clamp(vary(value, variance), 0.0, 1.0)); }

ParticleColor varyColor(const ParticleColor& value, const ParticleColor& variance) {
    return ParticleColor{varyChannel(value.r, variance.r), varyChannel(value.g, variance.g),
                         varyChannel(value.b, variance.b), varyChannel(value.a, variance.a)};
}

// A count of particles from a product of time and rate; far past any real count, never past what
// the conversion holds.
long long countOf(double particles) { return static_cast<long long>(std::clamp(particles, 0.0, 1e15)); }

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

float mix(float from, float to, double t) { return float(from + (to - from) * t); }

}  // namespace

ParticleSimulation::ParticleSimulation(EmitterConfig config)
    : config_(std::move(config)), emitterX_(config_.x), emitterY_(config_.y) {
    particles_.reserve(capacity());
}

std::size_t ParticleSimulation::capacity() const {
    // Clamped before the cast: a negative maximum gives 0 instead of a huge unsigned number.
    return std::size_t(std::clamp(config_.maxParticles, 0, EmitterConfig::MAX_PARTICLES));
}

void ParticleSimulation::setEmitterPosition(double x, double y) {
    emitterX_ = x;
    emitterY_ = y;
}

void ParticleSimulation::start(double durationSeconds) {
    const double length = durationSeconds < 0 ? config_.duration : durationSeconds;
    emissionLength_ = length < 0 ? std::numeric_limits<double>::infinity() : length;
    emittingFor_ = 0;
    emitted_ = 0;
    // A length of zero emits nothing, but particles still alive from before keep moving.
    emitting_ = emissionLength_ > 0;
}

void ParticleSimulation::stop(bool clearParticles) {
    emitting_ = false;
    if (clearParticles) clear();
}

void ParticleSimulation::clear() { particles_.clear(); }

void ParticleSimulation::advance(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    for (Particle& particle : particles_) update(particle, seconds, config_.gravityX, config_.gravityY);
    // Removed before emission, so the places of the dead are free for particles due in the same
    // step; the order of the rest is kept.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifespan; });
    if (!emitting_) return;
    emittingFor_ += seconds;
    emitDue();
    if (emittingFor_ >= emissionLength_) emitting_ = false;
}

// Particles are due at 1/rate, 2/rate, … seconds after the start; each is born already as old as
// the time since it was due, so emission does not depend on the frame rate.
void ParticleSimulation::emitDue() {
    const double rate = std::min(config_.emissionRate, EmitterConfig::MAX_RATE);
    if (!(rate > 0)) return;
    const double emittedUntil = std::min(emittingFor_, emissionLength_);
    // The small addend makes up for rounding: ten steps of 0.1 s sum to 0.9999999999999999, which
    // at 10 per second would floor to 9, not 10.
    const long long due = countOf(std::floor(emittedUntil * rate + 1e-9));
    // After a long step, those due longer ago than the longest life would be born dead: skip them.
    const double longestLife = config_.lifespan + config_.lifespanVariance;
    // At 10 per second and a life of 1 s, a first step of 5 s has 50 due; the first 40 are skipped
    // and the next is born at 4.1 s, aged 0.9 s.
    emitted_ = std::max(emitted_, std::min(due, countOf(std::floor((emittingFor_ - longestLife) * rate))));
    for (; emitted_ < due; ++emitted_) {
        if (particles_.size() >= capacity()) {
            emitted_ = due;  // dropped at capacity
            break;
        }
        const double bornAt = double(emitted_ + 1) / rate;
        spawn(std::max(emittingFor_ - bornAt, 0.0));
    }
}

void ParticleSimulation::spawn(double age) {
    const EmitterConfig& c = config_;
    Particle particle;
    particle.lifespan = vary(c.lifespan, c.lifespanVariance);
    // Age is never negative here, so this also turns away lifespans of zero or less, by which
    // update would divide.
    if (particle.lifespan <= age) return;
    particle.x = vary(emitterX_, c.xVariance);
    particle.y = vary(emitterY_, c.yVariance);
    const double angle = radians(vary(c.angle, c.angleVariance));
    const double speed = vary(c.speed, c.speedVariance);
    particle.velocityX = std::cos(angle) * speed;
    particle.velocityY = std::sin(angle) * speed;
    particle.startSize = std::max(vary(c.startSize, c.startSizeVariance), 0.0);
    particle.endSize = std::max(vary(c.endSize, c.endSizeVariance), 0.0);
    particle.startRotation = radians(vary(c.startRotation, c.startRotationVariance));
    particle.endRotation = radians(vary(c.endRotation, c.endRotationVariance));
    particle.startColor = varyColor(c.startColor, c.startColorVariance);
    particle.endColor = varyColor(c.endColor, c.endColorVariance);
    // Needed even at age 0, as it sets the size, rotation and colour that are drawn.
    update(particle, age, c.gravityX, c.gravityY);
    particles_.push_back(particle);
}

void ParticleSimulation::update(Particle& p, double seconds, double gravityX, double gravityY) {
    // Velocity changes before position: from rest, gravity 100 over 0.1 s gives velocity 10 and a
    // move of 1 pixel.
    p.velocityX += gravityX * seconds;
    p.velocityY += gravityY * seconds;
    p.x += p.velocityX * seconds;
    p.y += p.velocityY * seconds;
    p.age += seconds;
    const double t = std::min(p.age / p.lifespan, 1.0);
    p.size = p.startSize + (p.endSize - p.startSize) * t;
    p.rotation = p.startRotation + (p.endRotation - p.startRotation) * t;
    p.r = mix(p.startColor.r, p.endColor.r, t);
    p.g = mix(p.startColor.g, p.endColor.g, t);
    p.b = mix(p.startColor.b, p.endColor.b, t);
    p.a = mix(p.startColor.a, p.endColor.a, t);
}

}  // namespace platform
