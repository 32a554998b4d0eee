// Particle files in the common particle-designer keys. The engine emits maxParticles / life
// particles a second for `duration` seconds, so each burst's maxParticles is chosen as
// (particles wanted) × life / duration; every system here ends by itself.
#include <string>
#include <vector>

#include "Generator.h"
#include "core/Colour.h"
#include "core/Files.h"
#include "engine/AutoreleasePool.h"
#include "engine/Plist.h"
#include "engine/Values.h"

namespace assetgen {
namespace {

constexpr int kBlendSourceAlpha = 770;   // GL_SRC_ALPHA
constexpr int kBlendOne = 1;             // GL_ONE: additive with kBlendSourceAlpha
constexpr int kBlendOneMinusSource = 771; // GL_ONE_MINUS_SRC_ALPHA: normal

struct Range {
    double value = 0, variance = 0;
};

struct ParticleSpec {
    const char* file;
    const char* texture;
    double duration;
    int maxParticles;
    Range life, angle, speed, startSize, finishSize, rotationStart, rotationEnd;
    double gravityX = 0, gravityY = 0;
    double sourceVarianceX = 0, sourceVarianceY = 0;
    Rgba startColour, startColourVariance, finishColour, finishColourVariance;
    bool additive = false;
};

void setReal(engine::Dictionary* d, const std::string& key, double value) { d->setObject(engine::Float::create(value), key); }
void setInt(engine::Dictionary* d, const std::string& key, int value) { d->setObject(engine::Integer::create(value), key); }

void setRange(engine::Dictionary* d, const std::string& key, const std::string& varianceKey, const Range& range) {
    setReal(d, key, range.value);
    setReal(d, varianceKey, range.variance);
}

void setColour(engine::Dictionary* d, const std::string& prefix, const Rgba& c, const std::string& suffix = "") {
    setReal(d, prefix + "Red" + suffix, c.r);
    setReal(d, prefix + "Green" + suffix, c.g);
    setReal(d, prefix + "Blue" + suffix, c.b);
    setReal(d, prefix + "Alpha" + suffix, c.a);
}

std::string particleXml(const ParticleSpec& p) {
    engine::AutoreleasePool pool;
    auto* d = engine::Dictionary::create();
    setInt(d, "emitterType", 0);
    setReal(d, "duration", p.duration);
    setInt(d, "maxParticles", p.maxParticles);
    setRange(d, "particleLifespan", "particleLifespanVariance", p.life);
    setRange(d, "angle", "angleVariance", p.angle);
    setRange(d, "speed", "speedVariance", p.speed);
    setRange(d, "startParticleSize", "startParticleSizeVariance", p.startSize);
    setRange(d, "finishParticleSize", "finishParticleSizeVariance", p.finishSize);
    setRange(d, "rotationStart", "rotationStartVariance", p.rotationStart);
    setRange(d, "rotationEnd", "rotationEndVariance", p.rotationEnd);
    setReal(d, "gravityx", p.gravityX);
    setReal(d, "gravityy", p.gravityY);
    setRange(d, "radialAcceleration", "radialAccelVariance", {});
    setRange(d, "tangentialAcceleration", "tangentialAccelVariance", {});
    setReal(d, "sourcePositionx", 0);
    setReal(d, "sourcePositiony", 0);
    setReal(d, "sourcePositionVariancex", p.sourceVarianceX);
    setReal(d, "sourcePositionVariancey", p.sourceVarianceY);
    setReal(d, "maxRadius", 0);
    setReal(d, "maxRadiusVariance", 0);
    setReal(d, "minRadius", 0);
    setReal(d, "rotatePerSecond", 0);
    setReal(d, "rotatePerSecondVariance", 0);
    setColour(d, "startColor", p.startColour);
    setColour(d, "startColorVariance", p.startColourVariance);
    setColour(d, "finishColor", p.finishColour);
    setColour(d, "finishColorVariance", p.finishColourVariance);
    setInt(d, "blendFuncSource", kBlendSourceAlpha);
    setInt(d, "blendFuncDestination", p.additive ? kBlendOne : kBlendOneMinusSource);
    d->setObject(engine::String::create(p.texture), "textureFileName");
    return engine::writePlist(d);
}

std::vector<ParticleSpec> particleSpecs() {
    const Rgba clear{1, 1, 1, 0};
    return {
        // Bubbles rising from the bottom of the menu: about 12 over 1.5 s, living 5 s.
        {"paopao.plist", "particle_bubble.png", 1.5, 40, {5, 1}, {90, 12}, {140, 40}, {44, 22}, {56, 20}, {}, {},
         0, 8, 160, 10, {0.85, 0.95, 1, 0.85}, {0.15, 0.05, 0, 0.1}, {0.9, 0.95, 1, 0}, {}, false},
        // The launcher sparkle: golden glints all around, about 18.
        {"paopaoready.plist", "particlefire.png", 0.2, 54, {0.6, 0.2}, {90, 180}, {90, 30}, {22, 8}, {4, 2}, {}, {},
         0, 0, 22, 22, {1, 0.9, 0.45, 1}, {0, 0.1, 0.2, 0}, {1, 0.6, 0.2, 0}, {}, true},
        // The burst at firing: a fan of hot sparks upwards, about 24.
        {"paopaoshoot.plist", "particlefire.png", 0.1, 96, {0.4, 0.15}, {90, 55}, {280, 90}, {28, 8}, {2, 2}, {}, {},
         0, -200, 12, 4, {1, 0.75, 0.25, 1}, {0, 0.15, 0.1, 0}, {1, 0.25, 0.05, 0}, {}, true},
        // The shot's trail: a new system every frame at the shot, two soft glows each.
        {"paopaoshooting.plist", "particlefire.png", 0.05, 10, {0.25, 0.05}, {270, 30}, {25, 10}, {38, 6}, {10, 4},
         {}, {}, 0, 0, 4, 4, {0.75, 0.9, 1, 0.8}, {0.1, 0.1, 0, 0.1}, clear, {}, true},
        // A pop: a ring of droplets that fall; the game sets the start and finish colours.
        {"clear_bubble.plist", "particle_bubble.png", 0.25, 20, {0.5, 0.15}, {90, 180}, {160, 50}, {24, 8}, {6, 3},
         {}, {}, 0, -320, 10, 10, {1, 1, 1, 1}, {}, {1, 1, 1, 0}, {}, false},
        // The won dialog's star burst: about 30 spinning stars thrown out and falling.
        {"winstar.plist", "star_win_pr.png", 0.25, 144, {1.2, 0.3}, {90, 180}, {260, 80}, {42, 12}, {18, 6},
         {0, 180}, {360, 180}, 0, -260, 10, 10, {1, 0.95, 0.6, 1}, {0, 0.05, 0.2, 0}, {1, 0.8, 0.3, 0}, {}, false},
    };
}

bool generateParticles(const std::string& outRoot) {
    bool ok = true;
    for (const ParticleSpec& spec : particleSpecs())
        ok = ok && writeFile(resourcePath(outRoot, "particle", spec.file), particleXml(spec));
    return ok;
}

} // namespace
} // namespace assetgen

ASSETGEN_GENERATOR("particles", assetgen::generateParticles);
