#pragma once
// The settings of a particle emitter, as read from a particle-designer ".plist" dictionary.
// Angles in degrees (counter-clockwise from +x), times in seconds, lengths in design units,
// colours as 0..1 components.
#include <string>

#include "engine/Geometry.h"

namespace engine {

class Dictionary;

enum class EmitterMode { Gravity = 0, Radius = 1 };

struct ParticleColor {
    float r = 0, g = 0, b = 0, a = 0;
};

struct ParticleConfig {
    EmitterMode mode = EmitterMode::Gravity;
    float duration = -1; // -1 emits forever
    int maxParticles = 0;
    float angle = 0, angleVariance = 0;
    float life = 0, lifeVariance = 0;
    float startSize = 0, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0; // -1 keeps the start size
    float startSpin = 0, startSpinVariance = 0;
    float endSpin = 0, endSpinVariance = 0;
    ParticleColor startColor, startColorVariance, endColor, endColorVariance;
    Point sourcePosition, sourcePositionVariance;
    // gravity mode
    Point gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    // radius mode: particles circle the source, from the start radius to the end radius
    float startRadius = 0, startRadiusVariance = 0; // "maxRadius"
    float endRadius = 0, endRadiusVariance = 0;     // "minRadius"
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    // GL blend factors as written in the file (770 = source alpha, 1 = one, 771 = 1 - source alpha)
    int blendSource = 770, blendDestination = 771;
    std::string textureFileName;
    std::string textureImageData; // base64 of a gzip'd picture, used when the file is missing

    // Particles per second: maxParticles / life (0 when life is 0).
    float emissionRate() const { return life > 0 ? float(maxParticles) / life : 0.f; }
    // Additive when the destination factor is "one".
    bool isAdditive() const { return blendDestination == 1; }
};

// Fills `out` from the dictionary; numbers may be written as <real>, <integer> or <string>.
// Missing keys keep the defaults above; impossible values are clamped (negative counts and
// lives to 0, maxParticles to at most 100000). False when the dictionary is null or has no
// "maxParticles".
bool readParticleConfig(const Dictionary* dict, ParticleConfig& out);

} // namespace engine
