/*
 * Simulates the particles of one emitter. update() first emits new ones while the emitter is
 * active, then ages, moves or removes all live ones. emit() draws a particle's start values and
 * per-second changes from the config and the random stream, and advance() applies those changes
 * each step. Positions are kept relative to the emit point, which is stored separately in
 * emittedAt.
 */
#include "engine/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

} // namespace

ParticleEmitter::ParticleEmitter(const ParticleConfig& config, uint64_t seed) : config_(config), random_(seed) {}

// Ends emission only; live particles run out their time in later updates.
void ParticleEmitter::stop() {
    active_ = false;
    emitCounter_ = 0;
}

// Starts over with no particles. The random stream is not rewound, so the next run differs from
// the last.
void ParticleEmitter::reset() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleEmitter::update(float dt, Point emitPosition) {
    // Written this way round so that NaN counts as 0 along with negative steps.
    if (!(dt > 0)) dt = 0;
    float rate = config_.emissionRate();
    if (active_) {
        size_t limit = size_t(config_.maxParticles);
        // While the list is full no time is added, so a long full spell does not build up a burst
        // for later.
        if (rate > 0 && particles_.size() < limit) {
            float interval = 1.f / rate;
            emitCounter_ += dt;
            // The remainder carries over to the next update. At 50 particles a second the interval
            // is 0.02, so a step of 0.05 emits two and keeps 0.01.
            while (particles_.size() < limit && emitCounter_ > interval) {
                emit(emitPosition);
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        if (config_.duration != -1 && config_.duration < elapsed_) stop();
    }

    // Particles emitted just above are aged by the full step too.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            advance(p, dt);
            ++i;
        } else {
            // The last particle fills the gap, which makes removal cheap but changes the order.
            // `i` stays put so that the moved particle gets its own step.
            particles_[i] = particles_.back();
            particles_.pop_back();
        }
    }
}

// Adding, dropping or moving a random draw here changes what later particles get from the same
// seed.
void ParticleEmitter::emit(Point emitPosition) {
    const ParticleConfig& c = config_;
    ParticleRandom& r = random_;
    Particle p;
    p.timeToLive = std::max(0.f, c.life + c.lifeVariance * r.minusOneToOne());
    p.position = Point(c.sourcePosition.x + c.sourcePositionVariance.x * r.minusOneToOne(),
                       c.sourcePosition.y + c.sourcePositionVariance.y * r.minusOneToOne());
    p.emittedAt = emitPosition;

    auto vary = [&](const ParticleColor& base, const ParticleColor& var) {
        return ParticleColor{clamp01(base.r + var.r * r.minusOneToOne()), clamp01(base.g + var.g * r.minusOneToOne()),
                             clamp01(base.b + var.b * r.minusOneToOne()), clamp01(base.a + var.a * r.minusOneToOne())};
    };
    ParticleColor start = vary(c.startColor, c.startColorVariance);
    ParticleColor end = vary(c.endColor, c.endColorVariance);
    // A particle with no lifetime would divide by zero below; it is removed in the same update
    // anyway.
    float life = p.timeToLive > 0 ? p.timeToLive : 1.f;
    p.color = start;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.f, c.startSize + c.startSizeVariance * r.minusOneToOne());
    if (c.endSize == -1) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.f, c.endSize + c.endSizeVariance * r.minusOneToOne());
        // Change per second: from 20 to 10 over 2 seconds is -5.
        p.deltaSize = (endSize - p.size) / life;
    }
    float startSpin = c.startSpin + c.startSpinVariance * r.minusOneToOne();
    float endSpin = c.endSpin + c.endSpinVariance * r.minusOneToOne();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    float angle = degreesToRadians(c.angle + c.angleVariance * r.minusOneToOne());
    if (c.mode == EmitterMode::Gravity) {
        float speed = c.speed + c.speedVariance * r.minusOneToOne();
        p.direction = Point(std::cos(angle), std::sin(angle)) * speed;
        p.radialAcceleration = c.radialAcceleration + c.radialAccelerationVariance * r.minusOneToOne();
        p.tangentialAcceleration = c.tangentialAcceleration + c.tangentialAccelerationVariance * r.minusOneToOne();
    } else {
        float startRadius = c.startRadius + c.startRadiusVariance * r.minusOneToOne();
        float endRadius = c.endRadius + c.endRadiusVariance * r.minusOneToOne();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = angle;
        // Holds radians per second, matching p.angle, which goes straight into cos and sin.
        p.degreesPerSecond = degreesToRadians(c.rotatePerSecond + c.rotatePerSecondVariance * r.minusOneToOne());
        // Replaces the source position set above; in this mode the particle circles the emit point
        // itself.
        p.position = Point(std::cos(angle), std::sin(angle)) * startRadius;
    }
    particles_.push_back(p);
}

void ParticleEmitter::advance(Particle& p, float dt) const {
    if (config_.mode == EmitterMode::Gravity) {
        Point radial = p.position.normalized();
        // The radial direction turned a quarter counterclockwise: (1, 0) gives (0, 1).
        Point tangential(-radial.y, radial.x);
        Point acceleration = radial * p.radialAcceleration + tangential * p.tangentialAcceleration + config_.gravity;
        // Velocity changes before position, so the new velocity already counts in this step.
        p.direction += acceleration * dt;
        p.position += p.direction * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Recomputed from angle and radius each step, so gravity and the accelerations play no
        // part in this mode.
        p.position = Point(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
    p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
    p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
    p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

} // namespace engine
