// Particle files: each parses, carries the emitter keys, ends by itself, emits something, and
// names the texture of the batch the game adds it to.
#include <gtest/gtest.h>

#include "AssetCatalog.h"
#include "AssetFiles.h"
#include "engine/AutoreleasePool.h"
#include "engine/ParticleConfig.h"
#include "engine/Plist.h"
#include "engine/Values.h"

namespace assettest {
namespace {

TEST(Particles, EveryFileParsesAndEndsByItself) {
    static const char* required[] = {"emitterType", "duration", "maxParticles", "particleLifespan", "angle", "angleVariance",
                                     "speed", "startParticleSize", "finishParticleSize", "gravityx", "gravityy",
                                     "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha",
                                     "finishColorRed", "finishColorAlpha", "blendFuncSource", "blendFuncDestination",
                                     "sourcePositionVariancex", "textureFileName"};
    for (const ParticleSpec& spec : gameCatalog().particles) {
        SCOPED_TRACE(spec.name);
        std::string xml;
        ASSERT_TRUE(readBytes(findResource(generatedRoot(), spec.name), xml));
        engine::AutoreleasePool pool;
        auto* root = dynamic_cast<engine::Dictionary*>(engine::parsePlist(xml));
        ASSERT_NE(root, nullptr);
        for (const char* key : required) EXPECT_TRUE(root->hasKey(key)) << key;
        // The engine's emitter reads it: it ends by itself and emits something on the way.
        engine::ParticleConfig config;
        ASSERT_TRUE(engine::readParticleConfig(root, config));
        EXPECT_GT(config.duration, 0);
        EXPECT_GT(config.life, 0);
        EXPECT_GE(config.emissionRate() * config.duration, 1.0f) << "emits nothing";
        EXPECT_EQ(config.textureFileName, spec.texture);
        EXPECT_FALSE(findResource(generatedRoot(), spec.texture).empty()) << spec.texture;
    }
}

} // namespace
} // namespace assettest
