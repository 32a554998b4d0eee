// Emission rate, duration, motion and colour of the particle simulation.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ParticleEmitter.h"

using namespace engine;

namespace {

// The rate the tests count on is maxParticles / life = 100 / 2 = 50 per second. The end size is
// left at its default, which the colour and size test below relies on.
ParticleConfig steadyConfig() {
    ParticleConfig c;
    c.maxParticles = 100;
    c.life = 2; // 50 particles per second
    c.duration = -1;
    c.startSize = 10;
    c.startColor = {1, 0, 0, 1};
    c.endColor = {0, 0, 1, 0};
    return c;
}

// Advances the emitter by frames * dt seconds with the source held at Point(), so the default 60
// frames make one second.
void run(ParticleEmitter& e, int frames, float dt = 1.f / 60) {
    for (int i = 0; i < frames; ++i) e.update(dt, Point());
}

// A one-particle emitter emits once a full interval has passed; step finely until it has.
void emitFirst(ParticleEmitter& e, Point at = Point()) {
    // The cap of 20000 steps (20 s) turns an emitter that stays empty into a failure instead of an
    // endless loop. A failed ASSERT leaves just this helper, so its callers check the count again
    // before they read particle 0.
    for (int i = 0; i < 20000 && e.particleCount() == 0; ++i) e.update(0.001f, at);
    ASSERT_EQ(e.particleCount(), 1u);
}

TEST(ParticleEmitterRun, EmitsMaxParticlesOverLifePerSecond) {
    ParticleEmitter e(steadyConfig());
    run(e, 60);
    EXPECT_NEAR(double(e.particleCount()), 50, 1);
    run(e, 60);
    EXPECT_NEAR(double(e.particleCount()), 100, 1);
    run(e, 120); // full: the oldest die as new ones come, never above the maximum
    EXPECT_LE(e.particleCount(), 100u);
    EXPECT_GE(e.particleCount(), 98u);
    EXPECT_TRUE(e.isActive());
}

TEST(ParticleEmitterRun, StopsAfterItsDurationAndEmptiesAfterTheLastLife) {
    ParticleConfig c = steadyConfig();
    c.duration = 0.5f;
    ParticleEmitter e(c);
    // 29 frames are 0.483 s, just short of the 0.5 s duration; two more make 0.517 s. By then 0.5
    // s * 50 per second gives about 25 particles.
    run(e, 29);
    EXPECT_TRUE(e.isActive());
    run(e, 2);
    EXPECT_FALSE(e.isActive());
    size_t emitted = e.particleCount();
    EXPECT_NEAR(double(emitted), 25, 1);
    run(e, 60); // no new particles after the stop
    EXPECT_LE(e.particleCount(), emitted);
    run(e, 61);
    EXPECT_EQ(e.particleCount(), 0u);

    // A reset starts the emission again after the duration has run out; 6 frames are 0.1 s, time
    // for about 5 particles.
    e.reset();
    EXPECT_TRUE(e.isActive());
    run(e, 6);
    EXPECT_GT(e.particleCount(), 0u);
    e.stop();
    EXPECT_FALSE(e.isActive());
}

TEST(ParticleEmitterRun, BlendsColourAndKeepsSizeWhenNoFinishSize) {
    ParticleConfig c = steadyConfig();
    c.maxParticles = 1;
    c.life = 1;
    ParticleEmitter e(c);
    emitFirst(e);
    run(e, 50, 0.01f); // half its life
    ASSERT_EQ(e.particleCount(), 1u);
    const Particle& p = e.particles()[0];
    EXPECT_NEAR(p.color.r, 0.5, 0.01);
    EXPECT_NEAR(p.color.b, 0.5, 0.01);
    EXPECT_NEAR(p.color.a, 0.5, 0.01);
    EXPECT_FLOAT_EQ(p.size, 10);
}

TEST(ParticleEmitterRun, GravityModeFollowsSpeedAndGravity) {
    ParticleConfig c = steadyConfig();
    c.maxParticles = 1;
    // One particle per 10 s: it outlives the measured second, and no second one joins it.
    c.life = 10;
    c.angle = 90;
    c.speed = 100;
    c.gravity = Point(0, -100);
    ParticleEmitter e(c);
    // The source is (5, 7) during emission and Point() afterwards. The position is counted from
    // the source, so y is expected at 50 and not 57, while emittedAt keeps the old source.
    emitFirst(e, Point(5, 7));
    run(e, 1000, 0.001f); // 1 s later: y = 100 t - 50 t^2 = 50
    ASSERT_EQ(e.particleCount(), 1u);
    const Particle& p = e.particles()[0];
    EXPECT_NEAR(p.position.x, 0, 1e-3);
    EXPECT_NEAR(p.position.y, 50, 0.5);
    EXPECT_EQ(p.emittedAt, Point(5, 7));
}

TEST(ParticleEmitterRun, RadiusModeMovesFromStartToEndRadius) {
    ParticleConfig c = steadyConfig();
    c.mode = EmitterMode::Radius;
    c.maxParticles = 1;
    c.life = 1;
    c.startRadius = 100;
    c.endRadius = 20;
    c.rotatePerSecond = 180;
    ParticleEmitter e(c);
    emitFirst(e);
    run(e, 50, 0.01f);
    ASSERT_EQ(e.particleCount(), 1u);
    // Halfway through its life the radius is 100 + (20 - 100) * 0.5 = 60.
    EXPECT_NEAR(e.particles()[0].position.length(), 60, 0.5);
    EXPECT_NEAR(e.particles()[0].position.angle(), std::acos(-1.0) / 2, 0.02); // a quarter turn in 0.5 s
}

TEST(ParticleEmitterRun, SameSeedSameParticlesOtherSeedOthers) {
    ParticleConfig c = steadyConfig();
    c.angleVariance = 180;
    c.speed = 50;
    c.speedVariance = 20;
    ParticleEmitter a(c, 7), b(c, 7), other(c, 8);
    run(a, 30);
    run(b, 30);
    run(other, 30);
    ASSERT_EQ(a.particleCount(), b.particleCount());
    // Equal seeds must agree on every particle, while for the other seed one differing position is
    // enough.
    bool differs = false;
    for (size_t i = 0; i < a.particleCount(); ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        differs = differs || a.particles()[i].position != other.particles()[i].position;
    }
    EXPECT_TRUE(differs);
}

TEST(ParticleEmitterRun, DoesNotTouchTheCLibraryGenerator) {
    srand48(1234);
    long expected = lrand48();
    // Seeding again rewinds the sequence, so a single draw from it by the emitter or by
    // nextParticleSeed would make the last lrand48 return a later value. The angle variance gives
    // the emitter a reason to draw random numbers.
    srand48(1234);
    ParticleConfig c = steadyConfig();
    c.angleVariance = 180;
    ParticleEmitter e(c, nextParticleSeed());
    run(e, 30);
    EXPECT_EQ(lrand48(), expected);
}

} // namespace
