/*
 * Supplies repeatable random numbers from a 64-bit state, and a shared stream that hands each new
 * emitter its own seed.
 */
#include "engine/ParticleEmitter.h"
#include "state/Resets.h"

namespace engine {

void ParticleRandom::reseed(uint64_t seed) {
    state_ = 0;
    next();
    state_ += seed;
    next();
}

uint32_t ParticleRandom::next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    uint32_t shifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    // Rotates right by `rot`. The mask turns a shift by 32, undefined when `rot` is 0, into 0.
    return (shifted >> rot) | (shifted << ((32u - rot) & 31u));
}

// Keeps 24 bits, which a float holds exactly: 0 gives -1 and the largest, 16777215, falls just
// short of 1.
float ParticleRandom::minusOneToOne() { return float(next() >> 8) / float(1u << 23) - 1.f; }

namespace {
constexpr uint64_t kLaunchSeed = 0x5EED;

ParticleRandom& seedStream() {
    static ParticleRandom stream(kLaunchSeed);
    return stream;
}
} // namespace

uint64_t nextParticleSeed() {
    ParticleRandom& s = seedStream();
    return uint64_t(s.next()) << 32 | s.next();
}

void setParticleSeedBase(uint64_t seed) { seedStream().reseed(seed); }

void internal::resetParticleSeeds() { seedStream().reseed(kLaunchSeed); }

} // namespace engine
