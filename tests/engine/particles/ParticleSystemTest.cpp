// Particle systems as nodes in a running scene: emission over frames, duration and
// auto-removal, colour changes at run time, position types, and batches drawn in one call.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "../effects/CapturingDevice.h"
#include "engine/FileUtils.h"
#include "engine/MediaCodecs.h"
#include "engine/ParticleBatchNode.h"
#include "engine/ParticleSystem.h"
#include "engine/RefPtr.h"
#include "engine/TextureCache.h"

using namespace engine;
using testing_nodes::SceneTest;

namespace {

// Both colours are opaque white, so blending over the life changes nothing unless a test sets
// other colours. No speed is set, so particles rest where they were emitted, which the position
// tests need. The rate follows as maxParticles / life; a duration of -1 keeps emitting.
ParticleConfig burst(float duration, int maxParticles, float life) {
    ParticleConfig c;
    c.duration = duration;
    c.maxParticles = maxParticles;
    c.life = life;
    c.startSize = 8;
    c.endSize = -1;
    c.startColor = {1, 1, 1, 1};
    c.endColor = {1, 1, 1, 1};
    return c;
}

using ParticleScene = SceneTest;

TEST_F(ParticleScene, EmitsAtItsRateOnceInTheScene) {
    ParticleSystem* system = ParticleSystem::createWithConfig(burst(-1, 120, 2), testing_nodes::solidTexture(8, 8));
    ASSERT_NE(system, nullptr);
    RefPtr<ParticleSystem> keep(system); // not in the tree yet: the frame's pool would free it
    // 120 particles over a life of 2 s.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 60);
    step(5);
    EXPECT_EQ(system->getParticleCount(), 0u); // not in the scene: not running
    scene->addChild(system);
    // 30 frames are half a second, hence about 30 particles at 60 per second.
    step(30);
    EXPECT_NEAR(double(system->getParticleCount()), 30, 1);
    ASSERT_EQ(device->triangles.size(), 1u);
    // A particle is drawn as a quad of two triangles, so it accounts for 6 recorded vertices.
    EXPECT_EQ(device->triangles[0].vertices.size(), system->getParticleCount() * 6);
}

TEST_F(ParticleScene, StopsAfterDurationAndRemovesItselfWhenAskedTo) {
    // Emission ends at 0.2 s and the last particle, born about then, dies near 0.5 s. The three
    // checks fall at 0.1 s (6 frames), 0.3 s (18) and 0.8 s (48): emitting, stopped but not empty,
    // and empty.
    ParticleSystem* kept = ParticleSystem::createWithConfig(burst(0.2f, 50, 0.3f), testing_nodes::solidTexture(4, 4));
    ParticleSystem* removed = ParticleSystem::createWithConfig(burst(0.2f, 50, 0.3f), testing_nodes::solidTexture(4, 4));
    removed->setAutoRemoveOnFinish(true);
    scene->addChild(kept);
    scene->addChild(removed);
    step(6);
    EXPECT_TRUE(removed->isActive());
    EXPECT_GT(removed->getParticleCount(), 0u);
    step(12); // 0.3 s: emission over
    EXPECT_FALSE(kept->isActive());
    // The end of emission alone does not remove a system: the one with auto-removal stays until
    // its last particles are gone.
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    step(30); // the last particles die
    EXPECT_EQ(kept->getParticleCount(), 0u);
    // The scene may have held the last reference to the removed system, so from here on the test
    // reads just the kept one.
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0], kept);

    // A finished system that stayed in the scene can be started again.
    kept->resetSystem();
    EXPECT_TRUE(kept->isActive());
    step(6);
    EXPECT_GT(kept->getParticleCount(), 0u);
    kept->stopSystem();
    EXPECT_FALSE(kept->isActive());
}

TEST_F(ParticleScene, ColourSettersApplyToParticlesEmittedAfterwards) {
    ParticleSystem* system = ParticleSystem::createWithConfig(burst(-1, 60, 1), testing_nodes::solidTexture(4, 4));
    system->setStartColor(Color4F(1, 0, 0, 1));
    system->setEndColor(Color4F(1, 0, 0, 1));
    // Zero variance makes the colour of each particle exact, so the checks below can compare
    // without a tolerance.
    system->setStartColorVar(Color4F(0, 0, 0, 0));
    system->setEndColorVar(Color4F(0, 0, 0, 0));
    EXPECT_EQ(system->getStartColor(), Color4F(1, 0, 0, 1));
    scene->addChild(system);
    step(10);
    // Without this check the loop below would pass on an empty system.
    ASSERT_GT(system->getParticleCount(), 0u);
    for (const Particle& p : system->emitter().particles()) EXPECT_EQ(p.color.g, 0);
    ASSERT_FALSE(device->triangles.empty());
    EXPECT_EQ(device->triangles[0].vertices[0].color, Color4B(255, 0, 0, 255));

    system->setStartColor(Color4F(0, 1, 0, 1));
    system->setEndColor(Color4F(0, 1, 0, 1));
    // 90 frames are 1.5 s, longer than the 1 s life, so the particles left were all emitted after
    // the setters ran.
    step(90); // every red particle has died by now
    for (const Particle& p : system->emitter().particles()) EXPECT_EQ(p.color.r, 0);
}

TEST_F(ParticleScene, FreeParticlesStayBehindGroupedOnesFollow) {
    // 10 particles over 5 s come 0.5 s apart. After 40 frames (0.67 s) the first is there and the
    // second, due at 1 s, is not, so quad 0 is a particle emitted before the move.
    ParticleConfig c = burst(-1, 10, 5);
    ParticleSystem* free = ParticleSystem::createWithConfig(c, testing_nodes::solidTexture(4, 4));
    ParticleSystem* grouped = ParticleSystem::createWithConfig(c, testing_nodes::solidTexture(4, 4));
    grouped->setPositionType(ParticlePositionType::Grouped);
    // This system keeps the default position type, which the test expects to behave as free.
    free->setPosition(Point(100, 100));
    grouped->setPosition(Point(100, 100));
    scene->addChild(free);
    scene->addChild(grouped);
    step(40); // a particle or two, at rest at the source
    ASSERT_GT(free->getParticleCount(), 0u);
    free->setPosition(Point(400, 100));
    grouped->setPosition(Point(400, 100));
    step(1);
    // The systems draw in the order they were added: index 0 is the free one, index 1 the grouped
    // one.
    ASSERT_EQ(device->triangles.size(), 2u);
    auto centre = [](const testing_nodes::TriangleDraw& d) {
        // Opposite corners average to the middle of the quad, whatever the particle's size.
        return (d.vertices[0].position + d.vertices[2].position) * 0.5f; // corners 0 and 2 of quad 0
    };
    EXPECT_TRUE(centre(device->triangles[0]).fuzzyEquals(Point(100, 100), 1e-3f));
    EXPECT_TRUE(centre(device->triangles[1]).fuzzyEquals(Point(400, 100), 1e-3f));
}

TEST_F(ParticleScene, RelativeParticlesFollowTheParentNotTheSystem) {
    Node* holder = Node::create();
    ParticleSystem* relative = ParticleSystem::createWithConfig(burst(-1, 10, 5), testing_nodes::solidTexture(4, 4));
    relative->setPositionType(ParticlePositionType::Relative);
    relative->setPosition(Point(100, 100));
    holder->addChild(relative);
    scene->addChild(holder);
    step(40);
    ASSERT_GT(relative->getParticleCount(), 0u);
    relative->setPosition(Point(400, 100)); // the particle stays where it was in the holder
    holder->setPosition(Point(0, 50));      // and moves with the holder
    step(1);
    ASSERT_EQ(device->triangles.size(), 1u);
    const auto& v = device->triangles[0].vertices;
    // The particle was emitted at (100, 100) in the holder, and the holder moved by (0, 50),
    // giving (100, 150). Following the system would give (400, 150), and following nothing (100,
    // 100).
    EXPECT_TRUE(((v[0].position + v[2].position) * 0.5f).fuzzyEquals(Point(100, 150), 1e-3f));
}

TEST_F(ParticleScene, BatchDrawsAllItsSystemsInOneCall) {
    Texture2D* texture = testing_nodes::solidTexture(16, 16);
    ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(texture, 100);
    ASSERT_NE(batch, nullptr);
    ParticleConfig additive = burst(-1, 60, 1);
    // A destination factor of 1 makes this system additive, while the second one keeps the default
    // blending; the batch has to settle on one of the two.
    additive.blendDestination = 1;
    // The systems get no texture of their own; the draw is expected to carry the batch's.
    ParticleSystem* a = ParticleSystem::createWithConfig(additive, nullptr);
    ParticleSystem* b = ParticleSystem::createWithConfig(burst(-1, 60, 1), nullptr);
    batch->addChild(a, 1, 0);
    batch->addChild(b, 1, 0);
    batch->addChild(Node::create(), 0, 0); // refused: not a particle system
    EXPECT_EQ(batch->getChildrenCount(), 2u);
    EXPECT_EQ(batch->getBlendMode(), BlendMode::Additive); // the first system's
    scene->addChild(batch);
    step(20);
    ASSERT_EQ(device->triangles.size(), 1u);
    EXPECT_EQ(device->triangles[0].texture, texture->handle());
    EXPECT_EQ(device->triangles[0].blend, BlendMode::Additive);
    // The one call holds the quads of both systems: 20 frames at 60 per second give about 20
    // particles each, so about 40 * 6 = 240 vertices.
    EXPECT_EQ(device->triangles[0].vertices.size(), (a->getParticleCount() + b->getParticleCount()) * 6);
    EXPECT_GT(a->getParticleCount(), 0u);
}

TEST_F(ParticleScene, ReadsFileFindsItsTextureAndStartsAtTheSourcePosition) {
    registerMediaCodecs();
    FileUtils& files = FileUtils::getInstance();
    // FileUtils is shared by the whole process, so the roots and paths are saved here and put back
    // at the end for the tests that follow.
    auto roots = files.getResourceRoots();
    auto paths = files.getSearchPaths();
    std::string dir = std::string(BUBBLE_BINARY_DIR) + "/particle_files";
    std::string script = dir + "/write.py";
    std::system(("mkdir -p " + dir).c_str());
    // The stream is a temporary that closes at the end of the statement, so the script is complete
    // on disk before python3 runs it. It writes a valid particle file beside its picture, one cut
    // off in the middle of a tag, and one in a subfolder whose texture lies just there.
    std::ofstream(script) << "import plistlib, shutil\n"
                             "shutil.copy('" BUBBLE_SOURCE_DIR "/tests/fixtures/nodes/fixture.png', '" << dir
                          << "/dot.png')\n"
                             "d = {'maxParticles': 30, 'particleLifespan': 1.0, 'duration': -1.0, 'emitterType': 0,\n"
                             "     'sourcePositionx': 160.0, 'sourcePositiony': 240.0, 'startParticleSize': 10.0,\n"
                             "     'finishParticleSize': -1.0, 'startColorAlpha': 1.0, 'finishColorAlpha': 1.0,\n"
                             "     'blendFuncSource': 770, 'blendFuncDestination': 771, 'textureFileName': 'dot.png'}\n"
                             "with open('"
                          << dir << "/sparks.plist', 'wb') as f:\n    plistlib.dump(d, f)\n"
                          << "open('" << dir << "/broken.plist', 'w').write('<plist><dict><key>x')\n"
                          << "import os\nos.makedirs('" << dir << "/inner', exist_ok=True)\n"
                          << "shutil.copy('" << dir << "/dot.png', '" << dir << "/inner/inner_dot.png')\n"
                          << "d['textureFileName'] = 'inner_dot.png'\n"
                          << "with open('" << dir << "/inner/ring.plist', 'wb') as f:\n    plistlib.dump(d, f)\n";
    // Everything below depends on the generated files, so the test ends here if the script fails.
    ASSERT_EQ(std::system(("python3 " + script).c_str()), 0);
    files.setResourceRoots({dir});
    files.setSearchPaths({""});

    ParticleSystem* system = ParticleSystem::create("sparks.plist");
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 64);
    // The system takes its node position from the source position in the file.
    EXPECT_EQ(system->getPosition(), Point(160, 240));
    EXPECT_EQ(system->getBlendMode(), BlendMode::Normal);
    EXPECT_EQ(system->getTotalParticles(), 30);
    // a texture that is not on the search paths is found next to its particle file
    ParticleSystem* inner = ParticleSystem::create("inner/ring.plist");
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(inner->getTexture(), nullptr);
    // Unreadable and absent files both give null instead of an empty system.
    EXPECT_EQ(ParticleSystem::create("broken.plist"), nullptr);
    EXPECT_EQ(ParticleSystem::create("missing.plist"), nullptr);

    // A file is parsed once; clearing the cache reads it again.
    std::ofstream(script) << "import plistlib\n"
                             "p = '" << dir << "/sparks.plist'\n"
                             "d = plistlib.load(open(p, 'rb'))\nd['maxParticles'] = 7\n"
                             "plistlib.dump(d, open(p, 'wb'))\n"
                             "open('" << dir << "/missing.plist', 'wb').write(plistlib.dumps(d))\n";
    // The second script changes sparks.plist to 7 particles on disk and writes the same data to
    // missing.plist, the name that was refused above.
    ASSERT_EQ(std::system(("python3 " + script).c_str()), 0);
    // Still 30, from the cached parse; the new value 7 shows up after the cache is cleared.
    EXPECT_EQ(ParticleSystem::create("sparks.plist")->getTotalParticles(), 30);
    ParticleSystem* appeared = ParticleSystem::create("missing.plist");  // a refused file is not remembered
    ASSERT_NE(appeared, nullptr);
    EXPECT_EQ(appeared->getTotalParticles(), 7);
    clearParticleConfigCache();
    EXPECT_EQ(ParticleSystem::create("sparks.plist")->getTotalParticles(), 7);
    // The build folder outlives the run: if this file stayed, the check above that it cannot be
    // loaded would fail next time.
    std::remove((dir + "/missing.plist").c_str());

    // The texture cache is shared too, so the pictures loaded here are dropped before the old
    // roots come back.
    TextureCache::getInstance().removeAllTextures();
    files.setResourceRoots(roots);
    files.setSearchPaths(paths);
}

} // namespace
