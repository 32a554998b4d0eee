// Particle files: an accepted file gives a configuration in range (at most 100000 particles,
// finite numbers, a rate that is a number), and an emitter running it for a while keeps to its
// particle count.
#include <cmath>

#include "FuzzTarget.h"
#include "engine/AutoreleasePool.h"
#include "engine/ParticleConfig.h"
#include "engine/ParticleEmitter.h"
#include "engine/Plist.h"

namespace {

void setUp() { fuzz::bootEngine(); }

void run(const uint8_t* data, std::size_t size) {
    engine::AutoreleasePool pool;
    engine::ParticleConfig config;
    if (!engine::readParticleConfig(engine::parsePlistDictionary(fuzz::text(data, size)), config)) return;
    FUZZ_EXPECT(config.maxParticles >= 0 && config.maxParticles <= 100000);
    const float numbers[] = {config.duration, config.life, config.lifeVariance, config.startSize, config.endSize,
                             config.speed, config.gravity.x, config.gravity.y, config.startRadius, config.endRadius};
    for (float n : numbers) FUZZ_EXPECT(std::isfinite(n));
    FUZZ_EXPECT(config.life >= 0);
    // A vanishing life makes the rate infinite: every particle at once, which the count bounds.
    FUZZ_EXPECT(config.emissionRate() >= 0);

    config.maxParticles = std::min(config.maxParticles, 2000); // keeps one input quick
    engine::ParticleEmitter emitter(config, 7);
    for (int frame = 0; frame < 20; ++frame) {
        emitter.update(0.05f, engine::Point(320, 480));
        FUZZ_EXPECT(emitter.particleCount() <= static_cast<std::size_t>(config.maxParticles));
    }
}

} // namespace

BUBBLE_FUZZ_TARGET(particle, setUp, run)
