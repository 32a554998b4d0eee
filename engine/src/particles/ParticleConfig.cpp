/*
 * Converts a parsed particle dictionary into a ParticleConfig. Small helpers look up one entry
 * each, fall back when it is unusable and clamp it to the target type, so readParticleConfig() can
 * list the keys with their defaults and special rules.
 */
#include "engine/ParticleConfig.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/Values.h"

namespace engine {
namespace {

constexpr int kParticleLimit = 100000;

// The entry as a finite double; the fallback when it is missing, not a number or not finite.
double numberValue(const Dictionary* d, const char* key, double fallback) {
    // A missing key leaves a null pointer, on which every cast below fails, so the fallback
    // stands.
    const Ref* v = d->objectForKey(key);
    double value = fallback;
    if (auto f = dynamic_cast<const Float*>(v)) value = f->getValue();
    else if (auto i = dynamic_cast<const Integer*>(v)) value = i->getValue();
    else if (auto s = dynamic_cast<const String*>(v)) value = s->doubleValue();
    else if (auto b = dynamic_cast<const Bool*>(v)) value = b->getValue() ? 1 : 0;
    return std::isfinite(value) ? value : fallback;
}

// Every conversion is clamped into its target's range first: a file's 1e300 is the largest
// float, its 7011111111 the largest int, never undefined behaviour.
float number(const Dictionary* d, const char* key, float fallback) {
    return static_cast<float>(std::clamp(numberValue(d, key, fallback), -double(FLT_MAX), double(FLT_MAX)));
}

// Drops the fraction towards zero, then clamps. For maxParticles, 250.9 becomes 250, -5 becomes 0
// and 7011111111 becomes 100000.
int wholeNumber(const Dictionary* d, const char* key, int fallback, int low = INT_MIN, int high = INT_MAX) {
    return static_cast<int>(std::clamp(std::trunc(numberValue(d, key, fallback)), double(low), double(high)));
}

std::string text(const Dictionary* d, const char* key) {
    const String* s = d->valueForKey(key);
    return s ? s->text() : std::string();
}

// Reads four entries named after the prefix: "startColor" looks up "startColorRed",
// "startColorGreen" and so on, with 0 for a missing channel.
ParticleColor color(const Dictionary* d, const std::string& prefix) {
    return {number(d, (prefix + "Red").c_str(), 0), number(d, (prefix + "Green").c_str(), 0),
            number(d, (prefix + "Blue").c_str(), 0), number(d, (prefix + "Alpha").c_str(), 0)};
}

} // namespace

// The presence of "maxParticles" is what marks a dictionary as a particle file. When it is
// missing, or `d` is null, `c` is left untouched; otherwise `c` is reset first so no earlier
// values survive.
bool readParticleConfig(const Dictionary* d, ParticleConfig& c) {
    if (!d || !d->hasKey("maxParticles")) return false;
    c = ParticleConfig();
    // Any value other than 1, including a missing one, selects gravity mode.
    c.mode = wholeNumber(d, "emitterType", 0) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    // The emitter takes exactly -1 as running without an end.
    c.duration = number(d, "duration", -1);
    // The lower bound matters: the emitter converts this to size_t, where a negative count would
    // become enormous.
    c.maxParticles = wholeNumber(d, "maxParticles", 0, 0, kParticleLimit);
    c.angle = number(d, "angle", 0);
    c.angleVariance = number(d, "angleVariance", 0);
    c.life = std::max(0.f, number(d, "particleLifespan", 0));
    c.lifeVariance = std::fabs(number(d, "particleLifespanVariance", 0));
    c.startSize = number(d, "startParticleSize", 0);
    c.startSizeVariance = number(d, "startParticleSizeVariance", 0);
    // The emitter takes exactly -1 as keeping the start size for the particle's whole life.
    c.endSize = number(d, "finishParticleSize", -1);
    c.endSizeVariance = number(d, "finishParticleSizeVariance", 0);
    c.startSpin = number(d, "rotationStart", 0);
    c.startSpinVariance = number(d, "rotationStartVariance", 0);
    c.endSpin = number(d, "rotationEnd", 0);
    c.endSpinVariance = number(d, "rotationEndVariance", 0);
    c.startColor = color(d, "startColor");
    c.startColorVariance = color(d, "startColorVariance");
    c.endColor = color(d, "finishColor");
    c.endColorVariance = color(d, "finishColorVariance");
    c.sourcePosition = Point(number(d, "sourcePositionx", 0), number(d, "sourcePositiony", 0));
    c.sourcePositionVariance = Point(number(d, "sourcePositionVariancex", 0), number(d, "sourcePositionVariancey", 0));
    c.gravity = Point(number(d, "gravityx", 0), number(d, "gravityy", 0));
    c.speed = number(d, "speed", 0);
    c.speedVariance = number(d, "speedVariance", 0);
    c.radialAcceleration = number(d, "radialAcceleration", 0);
    // Two spellings of this key are accepted. The short one wins when both are present, since the
    // long one is just its fallback; the tangential variance below works the same way.
    c.radialAccelerationVariance = number(d, "radialAccelVariance", number(d, "radialAccelerationVariance", 0));
    c.tangentialAcceleration = number(d, "tangentialAcceleration", 0);
    c.tangentialAccelerationVariance =
        number(d, "tangentialAccelVariance", number(d, "tangentialAccelerationVariance", 0));
    // Particles start at maxRadius and travel to minRadius, so a file with the larger value in
    // maxRadius pulls them inwards.
    c.startRadius = number(d, "maxRadius", 0);
    c.startRadiusVariance = number(d, "maxRadiusVariance", 0);
    c.endRadius = number(d, "minRadius", 0);
    c.endRadiusVariance = number(d, "minRadiusVariance", 0);
    c.rotatePerSecond = number(d, "rotatePerSecond", 0);
    c.rotatePerSecondVariance = number(d, "rotatePerSecondVariance", 0);
    c.blendSource = wholeNumber(d, "blendFuncSource", 770);
    c.blendDestination = wholeNumber(d, "blendFuncDestination", 771);
    c.textureFileName = text(d, "textureFileName");
    c.textureImageData = text(d, "textureImageData");
    return true;
}

} // namespace engine
