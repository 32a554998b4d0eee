/*
 * Puts a particle emitter into the scene as a node. create() takes a cached config, looks for its
 * texture and passes both on to initWithConfig(), which seeds the emitter. Once the node enters
 * the scene, update() steps the emitter every frame. appendQuads() turns live particles into
 * textured quads, for draw() or for a batch node that collects several systems. The position type
 * ties these together: emitPosition() records a point in one coordinate space and appendQuads()
 * must map it back from that same space.
 */
#include "engine/ParticleSystem.h"

#include <cmath>
#include <map>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MeshBuilder.h"
#include "engine/Plist.h"
#include "engine/RenderContext.h"
#include "engine/TextureCache.h"
#include "particles/EmbeddedTexture.h"

namespace engine {
namespace {

ParticleColor toParticle(const Color4F& c) { return {c.r, c.g, c.b, c.a}; }
Color4F toColor(const ParticleColor& c) { return Color4F(c.r, c.g, c.b, c.a); }
// fmax returns the other operand for NaN, so NaN becomes 0. The result is rounded: 0.5 gives 128.
uint8_t toByte(float v) { return uint8_t(std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * 255)); }

// Parsed particle files by resolved path: a game creates the same few effects many times a
// second (a shot's trail every frame), and reading and parsing the file each time dominated.
// Only files that parse are kept, so a missing one may still appear under a later search path.
std::map<std::string, ParticleConfig>& configCache() {
    static std::map<std::string, ParticleConfig> cache;
    return cache;
}

// Returns a pointer into the map, null if the file does not parse. Later insertions do not move
// map entries, so it holds until clearParticleConfigCache() is called.
const ParticleConfig* cachedConfig(const std::string& plistFile) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(plistFile);
    auto found = configCache().find(path);
    if (found != configCache().end()) return &found->second;
    ParticleConfig config;
    if (!readParticleConfig(dictionaryWithContentsOfFile(path), config)) return nullptr;
    return &configCache().emplace(path, std::move(config)).first->second;
}

} // namespace

// Existing systems are unaffected, as each emitter has its own copy of the config.
void clearParticleConfigCache() { configCache().clear(); }

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    const ParticleConfig* cached = cachedConfig(plistFile);
    if (!cached) {
        log("particles: %s is not a particle file", plistFile.c_str());
        return nullptr;
    }
    const ParticleConfig& config = *cached;
    Texture2D* texture = nullptr;
    if (!config.textureFileName.empty()) {
        TextureCache& cache = TextureCache::getInstance();
        // Sources are tried in turn: the cache, the normal search for the name, the particle
        // file's folder, then the embedded picture. If all fail the system is still created; its
        // draw() shows nothing, but a batch can draw it with the batch's texture.
        texture = cache.textureForKey(config.textureFileName);
        if (!texture) texture = cache.addImage(config.textureFileName);
        if (!texture) { // next to the particle file
            std::string path = FileUtils::getInstance().fullPathForFilename(plistFile);
            size_t slash = path.rfind('/');
            // The slash is kept, so "fx/fire.plist" with "spark.png" gives "fx/spark.png".
            if (slash != std::string::npos) texture = cache.addImage(path.substr(0, slash + 1) + config.textureFileName);
        }
        if (!texture && !config.textureImageData.empty())
            texture = textureFromEmbeddedData(config.textureFileName, config.textureImageData);
        if (!texture) log("particles: %s: cannot load texture %s", plistFile.c_str(), config.textureFileName.c_str());
    }
    return createWithConfig(config, texture);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture2D* texture) {
    auto* system = new ParticleSystem();
    return finishCreate(system, system->initWithConfig(config, texture));
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, Texture2D* texture) {
    if (!Node::init()) return false;
    ParticleConfig c = config;
    setPosition(c.sourcePosition); // the designer's emitter position; particles start at the node
    // Cleared in the copy because the node now carries this offset; leaving it would count it
    // twice.
    c.sourcePosition = Point();
    emitter_ = ParticleEmitter(c, nextParticleSeed());
    texture_ = texture;
    blend_ = c.isAdditive() ? BlendMode::Additive : BlendMode::Normal;
    return true;
}

// These setters change the config that emit() reads, so particles already alive keep their
// colours.
void ParticleSystem::setStartColor(const Color4F& c) { emitter_.config().startColor = toParticle(c); }
void ParticleSystem::setStartColorVar(const Color4F& c) { emitter_.config().startColorVariance = toParticle(c); }
void ParticleSystem::setEndColor(const Color4F& c) { emitter_.config().endColor = toParticle(c); }
void ParticleSystem::setEndColorVar(const Color4F& c) { emitter_.config().endColorVariance = toParticle(c); }
Color4F ParticleSystem::getStartColor() const { return toColor(emitter_.config().startColor); }
Color4F ParticleSystem::getStartColorVar() const { return toColor(emitter_.config().startColorVariance); }
Color4F ParticleSystem::getEndColor() const { return toColor(emitter_.config().endColor); }
Color4F ParticleSystem::getEndColorVar() const { return toColor(emitter_.config().endColorVariance); }

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Where new particles are anchored: in world space for Free, in the parent's space for Relative.
// Grouped ones need no anchor, since they follow the node.
Point ParticleSystem::emitPosition() const {
    switch (positionType_) {
    case ParticlePositionType::Free: return convertToWorldSpace(Point());
    case ParticlePositionType::Relative: return getPosition();
    case ParticlePositionType::Grouped: break;
    }
    return Point();
}

void ParticleSystem::update(float dt) {
    emitter_.update(dt, emitPosition());
    // An emitter with endless duration gets here only after being stopped, and then once its last
    // particle has died.
    if (autoRemove_ && !emitter_.isActive() && emitter_.particleCount() == 0 && getParent()) {
        // Stay alive until the frame ends: the scheduler may still be walking its list.
        retain();
        // The parent may hold the last other reference, so the retain() above must come first;
        // autorelease() gives it back later.
        removeFromParentAndCleanup(true);
        autorelease();
    }
}

// `world` must already include this node's own transform, and `opacity` this node's opacity. The
// quads are added to whatever the mesh holds, so clearing it is up to the caller.
void ParticleSystem::appendQuads(MeshBuilder& mesh, Size textureSize, float opacity,
                                 const AffineTransform& world) const {
    if (!isVisible() || emitter_.particleCount() == 0) return;
    AffineTransform place; // free particles are already in world space
    if (positionType_ == ParticlePositionType::Grouped) place = world;
    else if (positionType_ == ParticlePositionType::Relative) place = world.concat(nodeToParentTransform().inverted());
    const Rect source(0, 0, textureSize.width, textureSize.height);
    const Color3B tint = getColor();
    for (const Particle& p : emitter_.particles()) {
        // Grouped particles ignore emittedAt, so switching the type while particles live moves
        // them.
        Point centre = positionType_ == ParticlePositionType::Grouped ? p.position : p.emittedAt + p.position;
        float half = p.size / 2;
        float a = -degreesToRadians(p.rotation); // clockwise
        float c = std::cos(a) * half, s = std::sin(a) * half;
        // Corners run counterclockwise from the lower left with y up. With size 10 and no rotation
        // the offsets are (-5,-5), (5,-5), (5,5) and (-5,5).
        Point local[4] = {centre + Point(-c + s, -s - c), centre + Point(c + s, s - c), centre + Point(c - s, s + c),
                          centre + Point(-c - s, -s + c)};
        for (Point& q : local) q = place.apply(q);
        // The node's colour scales red, green and blue in whole numbers, rounding down: 128 with a
        // tint of 100 gives 50. Opacity affects alpha alone.
        Color4B color(uint8_t(toByte(p.color.r) * tint.r / 255), uint8_t(toByte(p.color.g) * tint.g / 255),
                      uint8_t(toByte(p.color.b) * tint.b / 255), toByte(p.color.a * opacity));
        mesh.addQuad(local, source, textureSize, color);
    }
}

void ParticleSystem::draw(RenderContext& context) {
    if (!texture_) return;
    // The mesh is kept between frames, so last frame's quads must go first.
    mesh_.clear();
    appendQuads(mesh_, Size(float(texture_->getPixelsWide()), float(texture_->getPixelsHigh())), context.opacity(),
                context.transform());
    if (!mesh_.empty()) mesh_.draw(context.device(), texture_->handle(), blend_);
}

} // namespace engine
