// Particle files: each parses, carries the emitter keys, ends by itself, emits something, and
// names the texture of the batch the game adds it to.
#include <gtest/gtest.h>

#include "AssetCatalog.h"
#include "AssetFiles.h"
#include "engine/AutoreleasePool.h"
#include "engine/Plist.h"
#include "engine/Values.h"

namespace assettest {
namespace {

double number(const engine::Dictionary* d, const std::string& key) {
    const engine::Ref* value = d->objectForKey(key);
    if (auto* f = dynamic_cast<const engine::Float*>(value)) return f->getValue();
    if (auto* i = dynamic_cast<const engine::Integer*>(value)) return i->getValue();
    return -1e9;
}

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
        const double duration = number(root, "duration"), life = number(root, "particleLifespan");
        EXPECT_GT(duration, 0);
        EXPECT_GT(life, 0);
        EXPECT_GE(number(root, "maxParticles") / life * duration, 1.0) << "emits nothing";
        const engine::String* texture = root->valueForKey("textureFileName");
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->text(), spec.texture);
        EXPECT_FALSE(findResource(generatedRoot(), spec.texture).empty()) << spec.texture;
    }
}

} // namespace
} // namespace assettest
