#pragma once
// The simulation behind a particle system, free of any node: emission at maxParticles / life
// per second, motion in gravity or radius mode, colour, size and spin over each life. Uses its
// own random generator so particles never disturb the game's random sequence.
#include <cstdint>
#include <vector>

#include "engine/ParticleConfig.h"

namespace engine {

// Small deterministic generator (PCG32) owned by one emitter.
class ParticleRandom {
public:
    explicit ParticleRandom(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    uint32_t next();
    float minusOneToOne(); // uniform in [-1, 1)

private:
    uint64_t state_ = 0;
};

// Seeds handed to new particle systems come from one process-wide stream of this generator,
// so a run that creates the same systems in the same order sees the same particles.
uint64_t nextParticleSeed();
void setParticleSeedBase(uint64_t seed);

struct Particle {
    Point position;   // offset from where it was emitted
    Point emittedAt;  // emitter position at emission, in the space the caller chose
    ParticleColor color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0; // degrees, clockwise
    float timeToLive = 0;
    Point direction; // gravity mode: velocity
    float radialAcceleration = 0, tangentialAcceleration = 0;
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0; // radius mode
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(const ParticleConfig& config = ParticleConfig(), uint64_t seed = 1);

    ParticleConfig& config() { return config_; }
    const ParticleConfig& config() const { return config_; }
    void setSeed(uint64_t seed) { random_.reseed(seed); }

    // Advances by dt seconds; new particles record `emitPosition` as their origin.
    void update(float dt, Point emitPosition);
    void stop();  // no more emission; live particles run out their lives
    void reset(); // active again from time 0, every particle removed
    bool isActive() const { return active_; }
    float elapsed() const { return elapsed_; }
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void emit(Point emitPosition);
    void advance(Particle& p, float dt) const;

    ParticleConfig config_;
    ParticleRandom random_;
    std::vector<Particle> particles_;
    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

} // namespace engine
