// Particle systems: an additive fountain in gravity mode, two swirls in radius mode sharing
// one batch node (one draw call), and bursts from the generated "clear_bubble.plist" that
// remove themselves when done, when that file exists.
#include <memory>

#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/ParticleBatchNode.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "samples/Sample.h"
#include "samples/SampleArt.h"

namespace {

using engine::ParticleConfig;
using engine::Point;

ParticleConfig fountain() {
    ParticleConfig c;
    c.maxParticles = 220;
    c.life = 1.6f;
    c.lifeVariance = 0.3f;
    c.angle = 90;
    c.angleVariance = 12;
    c.speed = 420;
    c.speedVariance = 60;
    c.gravity = Point(0, -480);
    c.startSize = 34;
    c.startSizeVariance = 8;
    c.endSize = 8;
    c.startColor = {1.0f, 0.7f, 0.2f, 1};
    c.endColor = {0.2f, 0.3f, 1.0f, 0.2f};
    c.sourcePositionVariance = Point(6, 2);
    c.blendDestination = 1; // additive
    return c;
}

// Radius mode: angleVariance 180 starts particles all around the circle, and the radius shrinks
// from about 140 to 10 over the 2 s life. At 120 degrees per second a particle makes 240 degrees
// on its way in; a negative rate turns it the other way.
ParticleConfig swirl(float r, float g, float b, float degreesPerSecond) {
    ParticleConfig c;
    c.mode = engine::EmitterMode::Radius;
    c.maxParticles = 140;
    c.life = 2.0f;
    c.angleVariance = 180;
    c.startRadius = 140;
    c.startRadiusVariance = 10;
    c.endRadius = 10;
    c.rotatePerSecond = degreesPerSecond;
    c.startSize = 22;
    c.endSize = 6;
    c.startColor = {r, g, b, 1};
    c.endColor = {r, g, b, 0};
    c.blendDestination = 1;
    return c;
}

void addBursts(engine::Node* parent) {
    if (!engine::FileUtils::getInstance().isFileExist("particle/clear_bubble.plist")) return;
    auto next = std::make_shared<int>(0); // the scheduler may copy the callback
    parent->schedule("bursts", [parent, next](float) {
        engine::ParticleSystem* burst = engine::ParticleSystem::create("particle/clear_bubble.plist");
        if (!burst) return;
        // The counter moves on only once a burst exists, so the x positions strictly alternate:
        // 140, 500, 140 and so on.
        burst->setPosition(140 + 360.f * float((*next)++ % 2), 980);
        // A new burst comes every half second, so without this the finished systems would pile up
        // under the parent.
        burst->setAutoRemoveOnFinish(true);
        parent->addChild(burst, 2);
    }, 0.5f);
}

engine::Scene* createParticlesScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* background = engine::LayerColor::create(engine::Color4B(8, 8, 24, 255));
    engine::Texture2D* dot = samples::ballTexture(32);
    if (!scene || !background || !dot) return nullptr;
    scene->addChild(background);

    // the fountain rises from (320, 300)
    engine::ParticleSystem* spring = engine::ParticleSystem::createWithConfig(fountain(), dot);
    // The capacity of 300 covers both swirls at their fullest, 2 x 140 = 280 particles; raise it
    // along with maxParticles.
    engine::ParticleBatchNode* batch = engine::ParticleBatchNode::createWithTexture(dot, 300);
    engine::ParticleSystem* left = engine::ParticleSystem::createWithConfig(swirl(0.3f, 1, 0.5f, 120), nullptr);
    engine::ParticleSystem* right = engine::ParticleSystem::createWithConfig(swirl(1, 0.3f, 0.8f, -120), nullptr);
    // Everything is checked before any of it is attached, so a scene with only some of its systems
    // is never returned.
    if (!spring || !batch || !left || !right) return nullptr;
    spring->setPosition(320, 300);
    left->setPosition(180, 720);
    right->setPosition(460, 720);
    right->setPositionType(engine::ParticlePositionType::Grouped);
    batch->addChild(left, 0, 1);
    batch->addChild(right, 0, 2);
    scene->addChild(spring, 1);
    scene->addChild(batch, 1);
    addBursts(scene);
    return scene;
}

} // namespace

BUBBLE_SAMPLE("particles", "particle systems: gravity fountain, radius swirls in one batch, self-removing bursts",
              createParticlesScene)
